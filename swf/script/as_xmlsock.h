#ifndef KXSWF_AS_XMLSOCK_H_INCLUDED
#define KXSWF_AS_XMLSOCK_H_INCLUDED

#include <memory>

#include "as_object.h"

namespace kxswf
{
//! A connected text socket.
class net_socket
{
public:
    virtual ~net_socket() {}
    virtual bool is_readable() = 0;
    //! Reads at most max_bytes; an empty text means the peer closed.
    virtual void read_string(kx_string* out, int max_bytes, float timeout_seconds) = 0;
    virtual void write_string(const char* bytes, int byte_count, float timeout_seconds) = 0;
};

//! What opens sockets.
class net_interface
{
public:
    virtual ~net_interface() {}
    //! A new socket, or null.
    virtual net_socket* connect(const char* host, int port) = 0;
};

//! The XMLSocket class: a text connection reported through "onConnect",
//! "onData" and "onClose". No script name reaches it and no network
//! interface is ever given to it, so it never connects.
class as_xmlsock : public as_object
{
public:
    static constexpr int MAX_READ_BYTES = 102400;

    explicit as_xmlsock(player* p);
    ~as_xmlsock() override;

    bool is(int class_id) const override { return class_id == AS_XMLSOCKET || as_object::is(class_id); }
    void advance(float delta_time) override;

    bool connect(const char* host, int port);
    void send(const kx_string& text);
    void close();

private:
    // Calls the member with no or one argument, when the object has it.
    void call_handler(const char* name, const as_value* arg);

    std::unique_ptr<net_interface> m_net;
    std::unique_ptr<net_socket> m_socket;
};
} // namespace kxswf

#endif
