// A round trip to the X server on Qt's own connection.
#include "platform/DisplayRoundTrip.h"

#include <QGuiApplication>

#ifdef MIRVALA_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

void WaitForDisplayServer()
{
#ifdef MIRVALA_HAVE_XCB
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // The cheapest request with a reply: the server answers it after every
    // request before it. Qt's own threads keep reading events meanwhile.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}
