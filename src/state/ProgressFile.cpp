#include "state/ProgressFile.h"

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/PlayerPrefs.h"

std::filesystem::path ProgressFile::PathOf(const std::string& name) {
    return Application::dataPath().string() + "/" + name;
}

bool ProgressFile::Exists(const std::string& name) {
    return DataFile::Exists(PathOf(name));
}

std::optional<std::vector<std::uint8_t>> ProgressFile::Read(const std::string& name) {
    // A change that a crash interrupted is finished first, so the file read is the one the store names.
    PlayerPrefs::Recover();
    std::filesystem::path path = PathOf(name);
    std::error_code error;
    std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    if (type != std::filesystem::file_type::regular) {
        // Something else by that name (a directory, say) would also stop every save from replacing it.
        SetAside(name, "it is not a file");
        return std::nullopt;
    }
    try {
        return DataFile::ReadAll(path, kMaxBytes);
    } catch (const std::exception& error) {
        SetAside(name, error.what());
        return std::nullopt;
    }
}

void ProgressFile::SetAside(const std::string& name, const std::string& reason) {
    std::filesystem::path path = PathOf(name);
    // A failed move is only logged, so the caller starts afresh in both cases.
    try {
        std::filesystem::path aside = DataFile::MoveAside(path, ".bad");
        Debug::LogError("The progress file " + path.string() + " is damaged (" + reason + "); kept it as " +
                        aside.string() + " and started that part of the progress afresh");
    } catch (const std::exception& error) {
        Debug::LogError("The progress file " + path.string() + " is damaged (" + reason +
                        ") and could not be set aside (" + error.what() + "); started that part afresh");
    }
}

bool ProgressFile::Save(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Part of the change of progress under way: the file and the values it goes with are stored together.
    return PlayerPrefs::StageFile(PathOf(name), bytes);
}
