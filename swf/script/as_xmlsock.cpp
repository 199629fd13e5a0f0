/*
 * Provides the script object for a text socket, with connect, send and close as builtin methods
 * that check their arguments and forward to as_xmlsock. A successful connect adds the object to
 * its root's listeners; advance then polls the socket and passes what arrives to script handlers
 * through call_handler.
 */
#include "as_xmlsock.h"

#include "as_environment.h"
#include "as_function.h"
#include "builtin_natives.h"
#include "builtin_support.h"
#include "root.h"

namespace kxswf
{
namespace
{
void as_xmlsock_connect(const fn_call& fn)
{
    as_xmlsock* sock = this_of_class<as_xmlsock>(fn, AS_XMLSOCKET);
    // The checks run from left to right, so nothing is converted or opened unless there are
    // exactly two arguments.
    fn.result->set_bool(sock && fn.arg_count == 2 && sock->connect(fn.arg(0).to_string(), to_int32(fn.arg(1))));
}

void as_xmlsock_send(const fn_call& fn)
{
    as_xmlsock* sock = this_of_class<as_xmlsock>(fn, AS_XMLSOCKET);
    if (sock && fn.arg_count == 1)
        sock->send(fn.arg(0).to_kx_string());
}

void as_xmlsock_close(const fn_call& fn)
{
    if (as_xmlsock* sock = this_of_class<as_xmlsock>(fn, AS_XMLSOCKET))
        sock->close();
}
} // namespace

as_xmlsock::as_xmlsock(player* p) : as_object(p)
{
    builtin_member(kx_stringi("connect"), as_value(as_xmlsock_connect));
    builtin_member(kx_stringi("close"), as_value(as_xmlsock_close));
    builtin_member(kx_stringi("send"), as_value(as_xmlsock_send));
}

as_xmlsock::~as_xmlsock()
{
    close();
    // The socket goes before the interface that opened it.
    m_socket.reset();
    m_net.reset();
}

void as_xmlsock::call_handler(const char* name, const as_value* arg)
{
    as_value handler;
    if (!get_member(kx_stringi(name), &handler))
        return;
    as_environment env(get_player());
    if (arg)
        env.push(*arg);
    // With one argument pushed, its index is 1 - 1 = 0.
    call_method(handler, &env, as_value(0), arg ? 1 : 0, env.m_stack.size() - 1);
}

bool as_xmlsock::connect(const char* host, int port)
{
    // Any earlier socket is replaced; without a network interface the new one is null, and the
    // attempt is reported as failed.
    m_socket.reset(m_net ? m_net->connect(host, port) : nullptr);
    const bool connected = m_socket != nullptr;
    const as_value result(connected);
    // Runs on failure as well, and before the object joins the listeners.
    call_handler("onConnect", &result);
    if (connected) {
        if (root* r = get_root())
            r->get_listeners().add(this);
    }
    return connected;
}

void as_xmlsock::send(const kx_string& text)
{
    if (m_socket)
        m_socket->write_string(text.c_str(), text.length(), 1.0f);
}

void as_xmlsock::close()
{
    if (root* r = get_root())
        r->get_listeners().remove(this);
}

void as_xmlsock::advance(float /*delta_time*/)
{
    // Checked first so that a quiet connection doesn't wait in read_string for its timeout.
    if (!m_socket || !m_socket->is_readable())
        return;
    smart_ptr<as_object> hold(this); // handlers may drop the last reference
    kx_string text;
    m_socket->read_string(&text, MAX_READ_BYTES, 1.0f);
    if (text.length() == 0) {
        // Leaves the listeners before the handler runs, so an onClose that connects again keeps
        // its new registration.
        close();
        call_handler("onClose", nullptr);
        return;
    }
    const as_value data(text);
    call_handler("onData", &data);
}

void as_global_xmlsock_ctor(const fn_call& fn)
{
    fn.result->set_as_object(new (swf::MEMHINT_DEFAULT) as_xmlsock(fn.get_player()));
}
} // namespace kxswf
