#include "platform/HelpWindow.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QScreen>
#include <QUrl>
#include <algorithm>

HelpWindow::HelpWindow(QWidget *parent) : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    // A link out of the page is the desktop's to open, which may still
    // manage a mail or web address when it has no browser for files.
    setOpenExternalLinks(true);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableSize() : QSize(1024, 768);
    resize(std::min(available.width() * 2 / 3, 760), available.height() * 3 / 4);
}

void HelpWindow::showPage(const QUrl &page)
{
    QUrl file = page;
    file.setFragment(QString());
    if (source() != file)
        setSource(file);
    if (page.hasFragment())
        scrollToAnchor(page.fragment());
    else
        verticalScrollBar()->setValue(0);
    setAccessibleName(windowTitle());
    show();
    raise();
    activateWindow();
}
