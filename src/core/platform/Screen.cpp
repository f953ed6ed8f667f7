/*
 * Builds the screen list from a layout fixed by tests or from QGuiApplication, the primary screen
 * first, and answers placement questions from it. A rectangle belongs to the screen it overlaps
 * most, and otherwise to the one with the smallest gap; that screen's work area is then looked up.
 * A single lazily made Changes object is connected to each screen's geometry signals and to the
 * application's screen added, removed and primary-changed signals, and fix() emits on it too.
 * Without a GUI application or primary screen, the layout is one 1024x768 screen.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <limits>
#include <optional>

namespace {

// A function-local static, so it exists at first use; an empty optional means no layout is fixed.
std::optional<QList<ScreenArea>> &fixedLayout()
{
    static std::optional<QList<ScreenArea>> fixed;
    return fixed;
}

bool haveScreens()
{
    // qobject_cast returns null for a plain QCoreApplication, so screens are asked for only in a
    // GUI application that has a primary screen.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) && QGuiApplication::primaryScreen();
}

QList<ScreenArea> systemLayout()
{
    QList<ScreenArea> screens;
    if (!haveScreens())
        return {ScreenArea{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)}};
    QScreen *primary = QGuiApplication::primaryScreen();
    // The primary screen is appended first; size(), workArea() and the tie rule of screenFor()
    // rely on that order.
    screens.append({primary->geometry(), primary->availableGeometry()});
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens.append({screen->geometry(), screen->availableGeometry()});
    }
    return screens;
}

// How far apart two rectangles are, in the larger of the two directions;
// 0 when they touch or overlap.
long long distance(const QRect &a, const QRect &b)
{
    // Computed in long long so coordinates far apart cannot overflow int. Example: a spans x 0..99
    // and b starts at x 150: dx = 150 - 99 = 51, and with shared rows dy is 0, so the distance is
    // 51.
    const long long dx = std::max<long long>({0, (long long)b.left() - a.right(), (long long)a.left() - b.right()});
    const long long dy = std::max<long long>({0, (long long)b.top() - a.bottom(), (long long)a.top() - b.bottom()});
    return std::max(dx, dy);
}

long long overlap(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    // The area is in long long, since width times height of large rectangles can exceed int.
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

void watch(QScreen *screen, Screen::Changes *changes)
{
    QObject::connect(screen, &QScreen::geometryChanged, changes, &Screen::Changes::changed);
    QObject::connect(screen, &QScreen::availableGeometryChanged, changes, &Screen::Changes::changed);
}

} // namespace

namespace Screen {

QList<ScreenArea> layout()
{
    // An empty fixed list counts as no fixed layout. systemLayout() always yields at least one
    // screen, so constFirst() in size() and workArea() always has an element.
    if (fixedLayout() && !fixedLayout()->isEmpty())
        return *fixedLayout();
    return systemLayout();
}

QSize size()
{
    return layout().constFirst().geometry.size();
}

QRect workArea()
{
    return layout().constFirst().workArea;
}

int screenFor(const QRect &rect, const QList<ScreenArea> &screens)
{
    // The strict > keeps the earliest screen on equal overlap, and a rectangle that overlaps
    // nothing leaves best at -1.
    int best = -1;
    long long bestOverlap = 0;
    for (int i = 0; i < screens.size(); ++i) {
        // normalized() measures a rectangle with negative width or height by its real extent.
        const long long area = overlap(rect.normalized(), screens[i].geometry);
        if (area > bestOverlap) {
            best = i;
            bestOverlap = area;
        }
    }
    if (best >= 0)
        return best;
    // This pass runs only for a rectangle on no screen: the smallest gap wins, the first screen on
    // a tie; an empty list keeps -1.
    long long nearest = std::numeric_limits<long long>::max();
    for (int i = 0; i < screens.size(); ++i) {
        const long long away = distance(rect.normalized(), screens[i].geometry);
        if (away < nearest) {
            best = i;
            nearest = away;
        }
    }
    return best;
}

QRect workAreaFor(const QRect &rect)
{
    const QList<ScreenArea> screens = layout();
    const int index = screenFor(rect, screens);
    return index < 0 ? QRect() : screens[index].workArea;
}

bool onAnyScreen(const QRect &rect)
{
    const QList<ScreenArea> screens = layout();
    // Only a positive overlap counts, so a rectangle that merely borders a screen is on none.
    return std::any_of(screens.cbegin(), screens.cend(),
                       [&](const ScreenArea &screen) { return overlap(rect.normalized(), screen.geometry) > 0; });
}

void fix(QSize screen, QRect workArea)
{
    // A single screen at the origin; the work area is used as given.
    fix(QList<ScreenArea>{ScreenArea{QRect(QPoint(0, 0), screen), workArea}});
}

void fix(const QList<ScreenArea> &screens)
{
    fixedLayout() = screens;
    // Listeners hear of it even when the layout is the same as before.
    emit changes()->changed();
}

void unfix()
{
    // Emits nothing; listeners see the system layout at their next query or at the next real
    // change.
    fixedLayout().reset();
}

Changes *changes()
{
    // Created once and never deleted. Without screens it still exists, and only fix() emits on it.
    static Changes *changes = nullptr;
    if (!changes) {
        changes = new Changes;
        if (haveScreens()) {
            auto *app = static_cast<QGuiApplication *>(QCoreApplication::instance());
            for (QScreen *screen : QGuiApplication::screens())
                watch(screen, changes);
            // A screen added later is watched before the change is told, so its own resizes reach
            // listeners too.
            QObject::connect(app, &QGuiApplication::screenAdded, changes, [](QScreen *screen) {
                watch(screen, Screen::changes());
                emit Screen::changes()->changed();
            });
            QObject::connect(app, &QGuiApplication::screenRemoved, changes, &Changes::changed);
            QObject::connect(app, &QGuiApplication::primaryScreenChanged, changes, &Changes::changed);
        }
    }
    return changes;
}

} // namespace Screen
