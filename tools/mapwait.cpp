// Times how long a program takes to put its windows on an X display:
//   pinvale_mapwait [-T seconds] [-n count] [-x WxH] [-p X,Y] -- command [arguments...]
// starts the command in a session of its own and prints, in milliseconds
// from just before it was started,
//   <pid> <first window> <first window not WxH> <count windows> <count>
// once <count> top-level windows that carry the command's _NET_WM_PID are
// viewable (mapped, in a mapped frame), or <pid> TIMEOUT ... after the
// timeout. -x names the size of a window that is not a note (Pinvale's
// panel is 181x46); -p first puts the mouse pointer at X,Y, away from the
// windows to come. The command keeps running; the caller ends it.
//
// It follows the display by events (a window mapped anywhere) and asks the
// X server only about windows that have just been mapped, so that watching
// adds little to the load it measures.

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Display
{
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;

    // The _NET_WM_PID of a window, or -1.
    long pidOf(xcb_window_t window) const
    {
        const auto cookie = xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
        long pid = -1;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            pid = long(*static_cast<const uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return pid;
    }

    std::vector<xcb_window_t> childrenOf(xcb_window_t window) const
    {
        std::vector<xcb_window_t> children;
        xcb_query_tree_reply_t *reply = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (reply) {
            const xcb_window_t *list = xcb_query_tree_children(reply);
            children.assign(list, list + xcb_query_tree_children_length(reply));
        }
        free(reply);
        return children;
    }

    // Viewable windows among those given, asked all at once.
    std::vector<bool> viewable(const std::vector<xcb_window_t> &windows) const
    {
        std::vector<xcb_get_window_attributes_cookie_t> cookies;
        for (xcb_window_t window : windows)
            cookies.push_back(xcb_get_window_attributes(connection, window));
        std::vector<bool> result;
        for (const auto &cookie : cookies) {
            xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(connection, cookie, nullptr);
            result.push_back(reply && reply->map_state == XCB_MAP_STATE_VIEWABLE);
            free(reply);
        }
        return result;
    }

    bool hasSize(xcb_window_t window, int width, int height) const
    {
        xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const bool same = reply && reply->width == width && reply->height == height;
        free(reply);
        return same;
    }

    void watchSubstructure(xcb_window_t window) const
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    }
};

struct Watch
{
    Watch(const Display &display, long pid, int excludedWidth, int excludedHeight)
        : display(display), pid(pid), excludedWidth(excludedWidth), excludedHeight(excludedHeight)
    {
    }

    const Display &display;
    long pid;
    int excludedWidth;
    int excludedHeight;
    std::map<xcb_window_t, long> pids;     // every window looked at
    std::set<xcb_window_t> found;          // windows of the program
    std::set<xcb_window_t> counted;        // ... seen viewable
    double first = -1;
    double firstNote = -1;

    long pidOf(xcb_window_t window)
    {
        auto known = pids.find(window);
        if (known != pids.end())
            return known->second;
        const long value = display.pidOf(window);
        pids[window] = value;
        return value;
    }

    // A window was mapped: it, or a window in it (a frame of the window
    // manager holds the program's window), may be one of the program's.
    void look(xcb_window_t window, int depth)
    {
        if (pidOf(window) == pid) {
            found.insert(window);
            return;
        }
        if (depth >= 2)
            return;
        for (xcb_window_t child : display.childrenOf(window))
            look(child, depth + 1);
    }

    void count(Clock::time_point start)
    {
        std::vector<xcb_window_t> waiting;
        for (xcb_window_t window : found) {
            if (!counted.count(window))
                waiting.push_back(window);
        }
        if (waiting.empty())
            return;
        const std::vector<bool> shown = display.viewable(waiting);
        for (size_t i = 0; i < waiting.size(); ++i) {
            if (!shown[i])
                continue;
            counted.insert(waiting[i]);
            const double at = millisecondsSince(start);
            if (first < 0)
                first = at;
            if (firstNote < 0 && !display.hasSize(waiting[i], excludedWidth, excludedHeight))
                firstNote = at;
        }
    }

    // Every window counted is still viewable.
    int verified()
    {
        const std::vector<xcb_window_t> windows(counted.begin(), counted.end());
        const std::vector<bool> shown = display.viewable(windows);
        int still = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            if (shown[i])
                ++still;
            else
                counted.erase(windows[i]);
        }
        return still;
    }
};

int usage()
{
    std::fprintf(stderr, "usage: pinvale_mapwait [-T seconds] [-n count] [-x WxH] [-p X,Y] -- command [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    double timeout = 60;
    int wanted = 1;
    int excludedWidth = -1;
    int excludedHeight = -1;
    int pointerX = -1;
    int pointerY = -1;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return usage();
        if (option == "-T")
            timeout = std::atof(argv[++i]);
        else if (option == "-n")
            wanted = std::atoi(argv[++i]);
        else if (option == "-x")
            std::sscanf(argv[++i], "%dx%d", &excludedWidth, &excludedHeight);
        else if (option == "-p")
            std::sscanf(argv[++i], "%d,%d", &pointerX, &pointerY);
        else
            return usage();
    }
    if (i >= argc)
        return usage();

    Display display;
    display.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display.connection)) {
        std::fprintf(stderr, "pinvale_mapwait: no X display\n");
        return 2;
    }
    display.root = xcb_setup_roots_iterator(xcb_get_setup(display.connection)).data->root;
    const char *const pidName = "_NET_WM_PID";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        display.connection, xcb_intern_atom(display.connection, 0, uint16_t(strlen(pidName)), pidName), nullptr);
    display.pidAtom = atom ? atom->atom : 0;
    free(atom);
    display.watchSubstructure(display.root);
    if (pointerX >= 0 && pointerY >= 0)
        xcb_warp_pointer(display.connection, XCB_NONE, display.root, 0, 0, 0, 0, int16_t(pointerX), int16_t(pointerY));
    free(xcb_get_input_focus_reply(display.connection, xcb_get_input_focus(display.connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        dup2(2, 1);
        execvp(argv[i], argv + i);
        _exit(127);
    }
    Watch watch(display, long(child), excludedWidth, excludedHeight);

    const int fd = xcb_get_file_descriptor(display.connection);
    for (;;) {
        bool mapped = false;
        while (xcb_generic_event_t *event = xcb_poll_for_event(display.connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: // a frame, or a window of its own: see what maps in it
                display.watchSubstructure(reinterpret_cast<xcb_create_notify_event_t *>(event)->window);
                break;
            case XCB_MAP_NOTIFY:
                watch.look(reinterpret_cast<xcb_map_notify_event_t *>(event)->window, 0);
                mapped = true;
                break;
            default:
                break;
            }
            free(event);
        }
        if (xcb_connection_has_error(display.connection))
            return 2;
        if (mapped) {
            watch.count(start);
            if (int(watch.counted.size()) >= wanted && watch.verified() >= wanted) {
                std::printf("%d %.1f %.1f %.1f %d\n", int(child), watch.first, watch.firstNote,
                            millisecondsSince(start), int(watch.counted.size()));
                std::fflush(stdout);
                return 0;
            }
        }
        const double left = timeout * 1000 - millisecondsSince(start);
        if (left <= 0) {
            std::printf("%d TIMEOUT %.1f %.1f %d\n", int(child), watch.first, watch.firstNote,
                        int(watch.counted.size()));
            return 1;
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
        if (!mapped && !watch.found.empty() && watch.counted.size() < watch.found.size())
            watch.count(start); // a window found earlier whose frame has been mapped since
    }
}
