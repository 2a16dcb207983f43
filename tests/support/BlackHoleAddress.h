#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <juce_core/juce_core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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
            ::fcntl (filler, F_SETFL, O_NONBLOCK);
            ::connect (filler, (sockaddr*) &address, length);
            fillers.push_back (filler);
        }

        juce::Thread::sleep (50);
    }

    ~BlackHoleAddress()
    {
        for (auto filler : fillers)
            ::close (filler);

        ::close (listener);
    }

    juce::String url (const juce::String& path = "/Products/Quorix/cloud/cloud.asp") const
    {
        return "http://127.0.0.1:" + juce::String (port) + path;
    }

private:
    int listener = -1;
    int port = 0;
    std::vector<int> fillers;

    JUCE_DECLARE_NON_COPYABLE (BlackHoleAddress)
};
} // namespace testing_support
