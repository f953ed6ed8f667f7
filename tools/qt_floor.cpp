// The least any Qt Widgets program pays to put N note-sized windows on an X
// display: pinvale_qt_floor [<count>] [<width>x<height>] shows <count> (200)
// frameless, stay-on-top tool windows of <width> x <height> (250 x 160),
// kept out of taskbars and shown without taking the focus, each filled with
// a plain colour, and nothing else. bench/startup.sh runs it as the peer
// "qt-floor": whatever Pinvale spends beyond it is Pinvale's own.

#include "platform/WindowHelper.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    int width = 250;
    int height = 160;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2)
        return 2;
    for (int i = 0; i < count; ++i) {
        auto *window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 192));
        window->setPalette(palette);
        WindowHelper::skipTaskbar(window);
        // The same places as the seeded notes.
        const QRect place((i * 37) % qMax(1, 1000 - width + 250), (i * 53) % qMax(1, 800 - height + 160), width,
                          height);
        WindowHelper::place(window, WindowHelper::Band::Topmost, place, WindowHelper::Visibility::Show);
    }
    return app.exec();
}
