#include "platform/services/CloudService.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/services/DirectoryCloudBackend.h"
#include "platform/services/RedisCloudBackend.h"

namespace {
constexpr std::chrono::milliseconds kChangePollPeriod{250};
// Signing in at start-up may delay the game by this much at most; closing waits this long for the store.
constexpr std::chrono::milliseconds kOpenBudget{450};
constexpr std::chrono::milliseconds kCloseBudget{1500};
// Pauses between tries of a write the store did not take.
constexpr std::chrono::milliseconds kFirstRetry{100};
constexpr std::chrono::milliseconds kLongestRetry{2000};

std::string Seconds(std::chrono::steady_clock::duration d) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(d).count());
    return text;
}

std::string RandomWriterId() {
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves of the id. It prints as 16 hex digits, and
    // the buffer has one more place for the terminating zero.
    std::uint64_t id = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

std::filesystem::path DefaultCloudDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "soyroad-cloud";
    const char* home = std::getenv("HOME");
    // With neither variable set, the path is relative to the working directory.
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "soyroad-cloud";
}

// Raises the service's events at the start of every frame.
class CloudSystem : public EngineSystem {
public:
    static constexpr int kOrder = 5;
    // The service is looked up anew each frame, so this system keeps working after the service has
    // been replaced.
    void PollEvents() override { CloudService::instance().DeliverEvents(); }
};

std::unique_ptr<CloudService>& Current();
} // namespace

// The thread that talks to the store. Jobs run in the order they were sent; their answers wait in
// `answers` until the frame loop delivers them. Writes that follow each other are stored together, and a
// write the store does not take is tried again (with the later writes merged in) until it lands or the
// game closes.
struct CloudService::Worker {
    struct Answer {
        enum class Kind { Synchronized, Changed, Log } kind;
        bool ok = false;
        CloudValues values;
        // The last job whose effects these values can reflect; Apply compares it with the local
        // writes.
        std::uint64_t afterJob = 0;
        std::string text;
    };
    struct Job {
        std::uint64_t number = 0;
        std::function<void(Worker&)> run; // a synchronisation or a flush; empty for a write
        CloudValues writes;
    };

    std::unique_ptr<CloudBackend> backend;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::deque<Answer> answers;
    std::uint64_t doneJob = 0;
    bool stopping = false;
    std::chrono::steady_clock::time_point closeBy = std::chrono::steady_clock::time_point::max();
    // What could not be stored before the game closed, for the closing log line.
    std::size_t unstored = 0;
    std::string unstoredWhy;
    std::thread thread;

    void Post(Answer answer) {
        // Takes the mutex itself, so it must not be called with the mutex held. Jobs can call it
        // because Run executes them unlocked.
        std::lock_guard lock(mutex);
        answers.push_back(std::move(answer));
    }

    // Takes the writes queued right behind, so they go to the store with `batch`; returns the number of
    // the last one taken. Called with the lock held.
    std::uint64_t MergeQueuedWrites(CloudValues& batch, std::uint64_t number) {
        while (!jobs.empty() && !jobs.front().run) {
            for (auto& [key, value] : jobs.front().writes)
                batch[key] = std::move(value);
            number = jobs.front().number;
            jobs.pop_front();
        }
        return number;
    }

    // Stores `batch`, trying again until it lands or the game closes. Returns the last job merged in.
    std::uint64_t Store(CloudValues batch, std::uint64_t number) {
        auto firstFailure = std::chrono::steady_clock::time_point();
        std::chrono::milliseconds pause = kFirstRetry;
        for (int attempt = 1;; ++attempt) {
            if (backend->WriteValues(batch)) {
                if (attempt > 1)
                    Post({Answer::Kind::Log,
                          true,
                          {},
                          0,
                          "Cloud save: stored after " + std::to_string(attempt) + " tries (" +
                              Seconds(std::chrono::steady_clock::now() - firstFailure) + ")"});
                return number;
            }
            std::unique_lock lock(mutex);
            if (attempt == 1) {
                firstFailure = std::chrono::steady_clock::now();
                std::string keys;
                for (const auto& [key, value] : batch)
                    keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
                answers.push_back({Answer::Kind::Log,
                                   false,
                                   {},
                                   0,
                                   "Cloud save: could not store " + keys + " (" + backend->LastError() +
                                       "); trying again"});
            }
            if (stopping && std::chrono::steady_clock::now() >= closeBy) {
                unstored += batch.size();
                unstoredWhy = backend->LastError();
                return number;
            }
            // A pause begun in play ends when the game starts closing; one begun while closing ends in time.
            bool wasStopping = stopping;
            auto until = std::chrono::steady_clock::now() + pause;
            if (stopping) until = std::min(until, closeBy);
            wake.wait_until(lock, until, [&] { return stopping && !wasStopping; });
            pause = std::min(pause * 2, kLongestRetry);
            number = MergeQueuedWrites(batch, number);
        }
    }

    void Run() {
        for (;;) {
            Job job;
            bool haveJob = false;
            {
                std::unique_lock lock(mutex);
                wake.wait_for(lock, kChangePollPeriod, [&] { return stopping || !jobs.empty(); });
                if (jobs.empty()) {
                    if (stopping) return;
                } else {
                    job = std::move(jobs.front());
                    jobs.pop_front();
                    haveJob = true;
                    if (!job.run) job.number = MergeQueuedWrites(job.writes, job.number);
                }
            }
            if (haveJob && job.run) job.run(*this);
            if (haveJob && !job.run) job.number = Store(std::move(job.writes), job.number);
            // Changes by other devices are looked for between jobs, so they are ordered after the jobs
            // done so far.
            CloudValues changed = backend->PollChanges();
            std::lock_guard lock(mutex);
            if (haveJob) doneJob = job.number;
            if (!changed.empty())
                answers.push_back({Answer::Kind::Changed, true, std::move(changed), doneJob, {}});
            idle.notify_all();
        }
    }
};

namespace {
std::unique_ptr<CloudService>& Current() {
    static std::unique_ptr<CloudService> current;
    return current;
}
} // namespace

CloudService::CloudService(std::unique_ptr<CloudBackend> backend) {
    if (!backend) return;
    std::string error;
    std::string where = backend->Describe();
    // A store that does not answer must not hold up the start of the game: it gets a short while.
    backend->SetDeadline(std::chrono::steady_clock::now() + kOpenBudget);
    bool opened = backend->Open(error);
    backend->SetDeadline(std::chrono::steady_clock::time_point::max());
    if (!opened) {
        Debug::LogWarning("Cloud save unavailable: " + where + ": " + error);
        return;
    }
    Debug::Log("Cloud save in " + backend->Describe()); // now it knows whether it reached a cluster
    available_ = true;
    worker_ = std::make_unique<Worker>();
    worker_->backend = std::move(backend);
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CloudService::~CloudService() {
    if (!worker_) return;
    SendPending();
    // Every write already sent goes to the store first, but a store that does not answer holds the exit
    // for a short while only.
    auto closeBy = std::chrono::steady_clock::now() + kCloseBudget;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
        worker_->closeBy = closeBy;
    }
    worker_->backend->SetDeadline(closeBy);
    worker_->wake.notify_all();
    worker_->thread.join();
    std::size_t dropped = worker_->unstored;
    for (const Worker::Job& job : worker_->jobs)
        dropped += job.writes.size();
    if (dropped > 0)
        Debug::LogWarning("Cloud save: closing with " + std::to_string(dropped) + " values not stored (" +
                          (worker_->unstoredWhy.empty() ? std::string("the store did not answer in time")
                                                        : worker_->unstoredWhy) +
                          "); they stay on this device and go to the cloud with the next save");
}

CloudService& CloudService::instance() {
    std::unique_ptr<CloudService>& current = Current();
    // Created on first use without a store. The reference lasts only until the next InstallBackend
    // or Reset, and the events are members of the service, so subscribers to the old one have to
    // subscribe again.
    if (!current) current.reset(new CloudService(nullptr));
    return *current;
}

void CloudService::InstallBackend(std::unique_ptr<CloudBackend> backend) {
    std::unique_ptr<CloudService>& current = Current();
    current.reset(); // the old service finishes its writes before the new one opens the store
    current.reset(new CloudService(std::move(backend)));
    if (!Engine::FindSystem<CloudSystem>())
        Engine::AddSystem(std::make_unique<CloudSystem>(), CloudSystem::kOrder);
}

void CloudService::Reset() {
    Current().reset();
}

std::string CloudService::DefaultSetting() {
    const char* env = std::getenv("SOYROAD_CLOUD");
    if (env && *env) return env;
    return "dir:" + DefaultCloudDirectory().string();
}

std::string CloudService::DefaultPlayer() {
    const char* env = std::getenv("SOYROAD_CLOUD_PLAYER");
    return env && *env ? env : "player";
}

bool CloudService::IsValidSetting(const std::string& setting, std::string& error) {
    if (setting == "none") return true;
    if (setting.rfind("dir:", 0) == 0) {
        if (setting.size() == 4) {
            error = "dir: needs a directory";
            return false;
        }
        return true;
    }
    if (setting.rfind("redis://", 0) == 0 || setting.rfind("redis+cluster://", 0) == 0)
        return RedisAddress::Parse(setting, error).has_value();
    error = "the cloud setting must be none, dir:PATH, redis://[user:password@]host:port or "
            "redis+cluster://[user:password@]host:port[,host:port...]";
    return false;
}

bool CloudService::Install(const std::string& given) {
    std::string setting = given.empty() ? DefaultSetting() : given;
    std::string error;
    if (!IsValidSetting(setting, error)) {
        Debug::LogError("Cloud save: " + error);
        InstallBackend(nullptr);
        return false;
    }
    if (setting == "none") {
        InstallBackend(nullptr);
    } else if (setting.rfind("dir:", 0) == 0) {
        std::string player = DefaultPlayer();
        if (!DirectoryCloudBackend::IsSafePlayerName(player)) {
            Debug::LogError("Cloud save: SOYROAD_CLOUD_PLAYER must be letters, digits, '.', '_' or '-'");
            InstallBackend(nullptr);
            return false;
        }
        InstallBackend(std::make_unique<DirectoryCloudBackend>(setting.substr(4), player));
    } else {
        InstallBackend(
            std::make_unique<RedisCloudBackend>(*RedisAddress::Parse(setting, error), RandomWriterId()));
    }
    return true;
}

bool CloudService::IsAvailable() const {
    return available_;
}

std::uint64_t CloudService::LastWrite(const std::string& key) const {
    for (const auto& [k, job] : writes_)
        if (k == key) return job;
    // Job numbers start at 1, so 0 marks a key never written here, and any answer may set it.
    return 0;
}

void CloudService::Apply(const CloudValues& values, std::uint64_t seenAfterJob) {
    // Suppose a synchronisation is job 4 and key "k" is then set as job 5. The answer stamped 4
    // carries the older "k", and since 5 is greater than 4 the local value stays. Keys absent from
    // the answer are left in the copy.
    for (const auto& [key, value] : values)
        if (LastWrite(key) <= seenAfterJob) copy_[key] = value;
}

void CloudService::Synchronize() {
    if (!worker_) {
        // No store: the answer still comes on the frame loop, as it would from a store.
        ++failedSynchronizations_;
        return;
    }
    SendPending();
    std::uint64_t number = nextJob_++;
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back({number,
                             [number](Worker& w) {
                                 std::optional<CloudValues> values = w.backend->ReadAll();
                                 Worker::Answer answer{Worker::Answer::Kind::Synchronized,
                                                       values.has_value(),
                                                       values.value_or(CloudValues{}),
                                                       number,
                                                       {}};
                                 if (!values)
                                     answer.text = "Cloud save: the store could not be read (" +
                                                   w.backend->LastError() + ")";
                                 w.Post(std::move(answer));
                             },
                             {}});
    worker_->wake.notify_all();
}

void CloudService::Send(const std::string& key, CloudValue value) {
    // A value the store already holds (as far as this device knows) is neither written nor announced
    // again: two devices answering each other's notices with the same values would never settle.
    if (auto held = copy_.find(key); held != copy_.end() && held->second == value) return;
    copy_[key] = value;
    if (!worker_) return;
    std::uint64_t number = nextJob_++;
    bool found = false;
    for (auto& entry : writes_)
        if (entry.first == key) {
            entry.second = number;
            found = true;
        }
    if (!found) writes_.emplace_back(key, number);
    // The writes of one frame go to the store together (one save of several values is stored whole and
    // announced once), at the start of the next frame or before anything sent after them.
    pending_[key] = std::move(value);
    pendingJob_ = number;
}

void CloudService::SendPending() {
    if (!worker_ || pending_.empty()) return;
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back({pendingJob_, {}, std::exchange(pending_, {})});
    worker_->wake.notify_all();
}

std::int64_t CloudService::GetLong(const std::string& key) const {
    auto it = copy_.find(key);
    // A key holding a string reads as 0 here, just like a missing one; nothing is converted.
    return it != copy_.end() && it->second.kind == CloudValue::Kind::Long ? it->second.number : 0;
}

std::string CloudService::GetString(const std::string& key) const {
    auto it = copy_.find(key);
    return it != copy_.end() && it->second.kind == CloudValue::Kind::String ? it->second.text : std::string();
}

std::optional<std::int64_t> CloudService::TryGetLong(const std::string& key) const {
    auto it = copy_.find(key);
    if (it == copy_.end() || it->second.kind != CloudValue::Kind::Long) return std::nullopt;
    return it->second.number;
}

std::optional<std::string> CloudService::TryGetString(const std::string& key) const {
    auto it = copy_.find(key);
    if (it == copy_.end() || it->second.kind != CloudValue::Kind::String) return std::nullopt;
    return it->second.text;
}

bool CloudService::HasKey(const std::string& key) const {
    return copy_.count(key) != 0;
}

void CloudService::SetLong(const std::string& key, std::int64_t value) {
    Send(key, CloudValue::Long(value));
}

void CloudService::SetString(const std::string& key, const std::string& value) {
    Send(key, CloudValue::String(value));
}

void CloudService::DeliverEvents() {
    SendPending();
    std::deque<Worker::Answer> answers;
    if (worker_) {
        std::lock_guard lock(worker_->mutex);
        answers.swap(worker_->answers);
    }
    for (int n = std::exchange(failedSynchronizations_, 0); n > 0; --n)
        onSynchronizeComplete.Raise(false);
    for (Worker::Answer& answer : answers) {
        switch (answer.kind) {
        case Worker::Answer::Kind::Log:
            Debug::LogWarning(answer.text);
            break;
        case Worker::Answer::Kind::Synchronized:
            if (answer.ok)
                Apply(answer.values, answer.afterJob);
            else
                Debug::LogWarning(answer.text);
            onSynchronizeComplete.Raise(answer.ok);
            break;
        case Worker::Answer::Kind::Changed: {
            Apply(answer.values, answer.afterJob);
            std::vector<std::string> keys;
            for (const auto& [key, value] : answer.values)
                if (LastWrite(key) <= answer.afterJob) keys.push_back(key);
            if (!keys.empty()) onSavedDataChange.Raise(keys);
            break;
        }
        }
    }
}

void CloudService::Flush() {
    if (!worker_) return;
    // An empty job: once it is done, so is everything sent before it, and the store has been looked at
    // for changes by other devices after it.
    SendPending();
    std::uint64_t number = nextJob_++;
    std::unique_lock lock(worker_->mutex);
    worker_->jobs.push_back({number, [](Worker&) {}, {}});
    worker_->wake.notify_all();
    worker_->idle.wait(lock, [&] { return worker_->doneJob >= number; });
}
