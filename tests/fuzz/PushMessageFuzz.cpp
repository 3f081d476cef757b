// Fuzz target for the push inbox's message files: any text gives a message or a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "cloud/PushMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto message = cloud::ParsePushMessage(fuzz::AsText(data, size), error);
    fuzz::Require(message.has_value() || !error.empty());
    return 0;
}
