#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct Fixed
{
    QSize screen;
    QRect workArea;
};

std::optional<Fixed> &fixedScreen()
{
    static std::optional<Fixed> fixed;
    return fixed;
}

QScreen *primary()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                          : nullptr;
}

} // namespace

namespace Screen {

QSize size()
{
    if (fixedScreen())
        return fixedScreen()->screen;
    if (QScreen *screen = primary())
        return screen->geometry().size();
    return QSize(1024, 768);
}

QRect workArea()
{
    if (fixedScreen())
        return fixedScreen()->workArea;
    if (QScreen *screen = primary())
        return screen->availableGeometry();
    return QRect(QPoint(0, 0), size());
}

void fix(QSize screen, QRect workArea)
{
    fixedScreen() = Fixed{screen, workArea};
}

void unfix()
{
    fixedScreen().reset();
}

} // namespace Screen
