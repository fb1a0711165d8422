// Feeds arbitrary text to the parser of the localization and upgrade tables and looks values up the way the
// game does. A damaged table may be refused (it throws); it must never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "platform/storage/XmlDocument.h"
#include "platform/storage/XmlNode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        XmlDocument document = XmlDocument::Parse(text, "the fuzzed table");
        for (const char* path : {"/language/en/OK", "/language/ru/THIS_LANGUAGE", "/upgrade/office/level1",
                                 "/upgrade/storage/level6", "/upgrade/tofu/level2"})
            for (const char* attribute : {"text", "cost", "req_lvl", "capacity", "prod_time"})
                (void)document.SelectSingleNode(path).Attribute(attribute);
    } catch (const std::exception&) {
    }
    return 0;
}
