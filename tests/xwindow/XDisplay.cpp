/*
 * Asks the X server directly where windows are and sends it pointer and key input through the
 * XTEST extension. All calls share the connection owned by Qt, so nothing here closes it. Without
 * an X11 application, queries return a default Place and input calls do nothing.
 */
#include "XDisplay.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
// xcb hands out replies allocated with malloc, so they are released with free. A failed request
// gives a null pointer, which callers check.
template <typename T> Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

// Searches the server's keyboard table, a flat array with a fixed number of keysyms per keycode.
// With a first keycode of 8 and 7 keysyms each, index 211 is row 30, column 1, so keycode 38. The
// column is dropped, so a keysym found on a shifted level gives the bare key. 0 means not found.
xcb_keycode_t keycodeOf(xcb_connection_t *c, xcb_keysym_t keysym)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto map = reply(xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int per = map->keysyms_per_keycode;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < per; ++j) {
            if (syms[i * per + j] == keysym)
                return xcb_keycode_t(first + i);
        }
    }
    return 0;
}

void fake(xcb_connection_t *c, uint8_t type, xcb_keycode_t code)
{
    xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

} // namespace

namespace XDisplay {

bool available()
{
    return connection() != nullptr;
}

Place place(quint64 window)
{
    Place out;
    xcb_connection_t *c = connection();
    if (!c || !window)
        return out;
    auto attributes =
        reply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr));
    auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(window)), nullptr));
    if (!attributes || !geometry)
        return out;
    // Geometry positions are relative to the parent window, which may be a window manager's frame,
    // so the window's own origin is translated to root coordinates instead.
    auto origin = reply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window), geometry->root, 0, 0), nullptr));
    if (!origin)
        return out;
    out.exists = true;
    out.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    out.rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    return out;
}

QRect globalRect(const QWidget *widget)
{
    const QWidget *top = widget->window();
    const Place topPlace = place(top->winId());
    // The top-level position comes from the server and the offset inside it from Qt, so the result
    // reflects where the window really is.
    return QRect(topPlace.rect.topLeft() + widget->mapTo(top, QPoint(0, 0)), widget->size());
}

void movePointer(const QPoint &global)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, qint16(global.x()), qint16(global.y()), 0);
    // xcb buffers requests; without the flush the motion could stay unsent.
    xcb_flush(c);
}

void typeKey(unsigned keysym, bool alt)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    const xcb_keycode_t key = keycodeOf(c, keysym);
    const xcb_keycode_t altKey = alt ? keycodeOf(c, 0xffe9) : 0; // Alt_L
    // Alt goes down before the key and up after it, so the key arrives with the modifier held.
    if (alt)
        fake(c, XCB_KEY_PRESS, altKey);
    fake(c, XCB_KEY_PRESS, key);
    fake(c, XCB_KEY_RELEASE, key);
    if (alt)
        fake(c, XCB_KEY_RELEASE, altKey);
    xcb_flush(c);
}

QString describe(const Place &place)
{
    if (!place.exists)
        return QStringLiteral("no window");
    // A negative coordinate brings its own minus sign, so a plus is added only otherwise:
    // 800x600+10-5 shown.
    return QStringLiteral("%1x%2%3%4%5%6 %7")
        .arg(place.rect.width())
        .arg(place.rect.height())
        .arg(place.rect.x() < 0 ? "" : "+")
        .arg(place.rect.x())
        .arg(place.rect.y() < 0 ? "" : "+")
        .arg(place.rect.y())
        .arg(place.viewable ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

} // namespace XDisplay
