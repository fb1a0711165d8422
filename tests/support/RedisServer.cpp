#include "support/RedisServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/services/RedisCloudBackend.h"

namespace {
int FreeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free loopback port for the test's Redis server");
    int port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}
} // namespace

RedisServer::RedisServer() {
    port_ = FreeLoopbackPort();
    std::string port = std::to_string(port_);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start redis-server");
    if (pid_ == 0) {
        // The server's own start-up notes would only clutter the test's output.
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, STDOUT_FILENO);
            ::dup2(devnull, STDERR_FILENO);
        }
        ::execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
                 "--appendonly", "no", "--daemonize", "no", "--loglevel", "warning", "--dir", "/tmp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string error;
    for (int attempt = 0; attempt < 200; ++attempt) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("redis-server did not start (is the redis-server package installed?)");
        }
        if (admin_.Connect("127.0.0.1", port_, std::chrono::milliseconds(200), error)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error("redis-server does not answer on port " + port);
}

RedisServer::~RedisServer() {
    admin_.Close();
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

RedisReply RedisServer::Admin(const std::vector<std::string>& args) {
    std::optional<RedisReply> reply = admin_.Command(args);
    if (!reply) throw std::runtime_error("the test's Redis server stopped answering");
    return *reply;
}

void RedisServer::AddPlayer(const std::string& player, const std::string& password) {
    RedisReply reply = Admin({"ACL", "SETUSER", player, "reset", "on", ">" + password,
                              // appended: GCC 12 at -O3 warns falsely (-Wrestrict) on "~" + a string
                              std::string("~").append(RedisCloudBackend::HashKey(player)),
                              std::string("&").append(RedisCloudBackend::ChannelName(player)), "+ping",
                              "+hget", "+hgetall", "+hset", "+publish", "+subscribe", "+unsubscribe"});
    if (reply.isError()) throw std::runtime_error("ACL SETUSER failed: " + reply.text);
}

std::string RedisServer::Url(const std::string& player, const std::string& password) const {
    return "redis://" + player + ":" + password + "@127.0.0.1:" + std::to_string(port_);
}
