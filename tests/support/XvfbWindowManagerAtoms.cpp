// A bare Xvfb has no window manager, so the atoms that one would register (WM_PROTOCOLS and the
// _NET_WM family) do not exist yet. JUCE looks several of them up without creating them and then
// hands the missing (zero) atom to XChangeProperty, which kills the process with BadAtom as soon
// as a window opens. Registering them once, before JUCE opens its display, gives the tests the
// server a desktop session would. The connection stays open for the whole run: when its last
// client disconnects, Xvfb resets and forgets every atom registered since it started.
#include <X11/Xlib.h>

#include <memory>

namespace
{
struct DisplayCloser
{
    void operator() (Display* d) const { XCloseDisplay (d); }
};

std::unique_ptr<Display, DisplayCloser> atomKeeper;

bool registerWindowManagerAtoms()
{
    atomKeeper.reset (XOpenDisplay (nullptr));
    auto* display = atomKeeper.get();

    if (display == nullptr)
        return false;

    const char* names[] = { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                            "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                            "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                            "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE", "_NET_FRAME_EXTENTS",
                            "_MOTIF_WM_HINTS" };

    for (auto* name : names)
        XInternAtom (display, name, False);

    XSync (display, False);
    return true;
}

[[maybe_unused]] const bool atomsRegistered = registerWindowManagerAtoms();
} // namespace
