#pragma once

#include <juce_core/juce_core.h>
#include <vector>

#if JUCE_WINDOWS
 #include <winsock2.h>
 #include <ws2tcpip.h>
#else
 #include <arpa/inet.h>
 #include <fcntl.h>
 #include <netinet/in.h>
 #include <sys/socket.h>
 #include <unistd.h>
#endif

namespace testing_support
{
/** An address on 127.0.0.1 whose connections never complete, as behind a firewall that drops
    packets: a listener with no room in its queue, filled by connections of its own, so the kernel
    ignores every further connection request and a client stays in its connecting phase. */
class BlackHoleAddress
{
public:
    BlackHoleAddress()
    {
       #if JUCE_WINDOWS
        WSADATA data;
        WSAStartup (MAKEWORD (2, 2), &data);
       #endif

        listener = ::socket (AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        socklen_t length = sizeof (address);

        if (::bind (listener, (sockaddr*) &address, length) != 0 || ::listen (listener, 0) != 0
            || ::getsockname (listener, (sockaddr*) &address, &length) != 0)
            return;

        port = ntohs (address.sin_port);

        for (int i = 0; i < 4; ++i)
        {
            const auto filler = ::socket (AF_INET, SOCK_STREAM, 0);
            setNonBlocking (filler);
            ::connect (filler, (sockaddr*) &address, length);
            fillers.push_back (filler);
        }

        juce::Thread::sleep (50);
    }

    ~BlackHoleAddress()
    {
        for (auto filler : fillers)
            closeSocket (filler);

        closeSocket (listener);

       #if JUCE_WINDOWS
        WSACleanup();
       #endif
    }

    juce::String url (const juce::String& path = "/Products/Quorix/cloud/cloud.asp") const
    {
        return "http://127.0.0.1:" + juce::String (port) + path;
    }

private:
   #if JUCE_WINDOWS
    using Socket = SOCKET;
    static void setNonBlocking (Socket s) { u_long on = 1; ::ioctlsocket (s, static_cast<long> (FIONBIO), &on); }
    static void closeSocket (Socket s)    { ::closesocket (s); }
   #else
    using Socket = int;
    static void setNonBlocking (Socket s) { ::fcntl (s, F_SETFL, O_NONBLOCK); }
    static void closeSocket (Socket s)    { ::close (s); }
   #endif

    Socket listener {};
    int port = 0;
    std::vector<Socket> fillers;

    JUCE_DECLARE_NON_COPYABLE (BlackHoleAddress)
};
} // namespace testing_support
