#include "support/RedisServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/services/RedisCloudBackend.h"

namespace {
bool PortIsFree(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    bool free = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}
} // namespace

int RedisServer::FreePort() {
    // Below the kernel's range of ephemeral ports, so that neither port is taken by an outgoing connection.
    static std::mt19937 pick(
        static_cast<unsigned>(::getpid()) * 7919u +
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 500; ++attempt) {
        int port = std::uniform_int_distribution<int>(12000, 22000)(pick);
        if (PortIsFree(port) && PortIsFree(port + 10000)) return port;
    }
    throw std::runtime_error("no free loopback port for the test's Redis server");
}

pid_t RedisServer::Spawn(std::vector<std::string> args) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    // The program's own notes would only clutter the test's output.
    int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
        ::dup2(devnull, STDIN_FILENO);
        ::dup2(devnull, STDOUT_FILENO);
        ::dup2(devnull, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

RedisServer::RedisServer() {
    port_ = FreePort();
    Start({}, "/tmp");
}

RedisServer::RedisServer(const std::vector<std::string>& options, int port, const std::string& dir) {
    port_ = port > 0 ? port : FreePort();
    Start(options, dir);
}

void RedisServer::Start(const std::vector<std::string>& options, const std::string& dir) {
    std::string port = std::to_string(port_);
    std::vector<std::string> args = {"redis-server", "--port",     port,           "--bind", "127.0.0.1",
                                     "--save",       "",           "--appendonly", "no",     "--daemonize",
                                     "no",           "--loglevel", "warning",      "--dir",  dir};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = Spawn(std::move(args));
    if (pid_ < 0) throw std::runtime_error("cannot start redis-server");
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

void RedisServer::Kill() {
    admin_.Close();
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

void RedisServer::Freeze() {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void RedisServer::Thaw() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

RedisReply RedisServer::Admin(const std::vector<std::string>& args) {
    std::optional<RedisReply> reply = admin_.Command(args);
    if (!reply) throw std::runtime_error("the test's Redis server stopped answering");
    return *reply;
}

void RedisServer::AddPlayer(const std::string& player, const std::string& password) {
    std::vector<std::string> command = {"ACL", "SETUSER", player, "reset", "on", ">" + password};
    for (std::string& rule : RedisCloudBackend::AclRules(player))
        command.push_back(std::move(rule));
    RedisReply reply = Admin(command);
    if (reply.isError()) throw std::runtime_error("ACL SETUSER failed: " + reply.text);
}

std::string RedisServer::Url(const std::string& player, const std::string& password) const {
    return "redis://" + player + ":" + password + "@127.0.0.1:" + std::to_string(port_);
}
