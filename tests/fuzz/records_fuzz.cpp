// Any text may be given to the readers, and what they accept can be written and read again.

#include "records/area_string.hpp"
#include "records/form.hpp"
#include "records/level_string.hpp"
#include "records/look_code.hpp"
#include "records/user_data_string.hpp"

#include <cstdint>
#include <cstdlib>

using namespace vandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const LevelString level = read_level(text);
    if (!level_string_fault(text) && read_level(write_level(level)) != level) std::abort();
    if (const auto form = Form::decode(text); form && !Form::decode(form->encode())) std::abort();
    if (const auto record = read_user_data(text, [] { return 0.5; })) write_user_data(*record);
    user_data_fault(text);
    read_area(text);
    area_string_fault(text);
    read_look(text);
    look_code_fault(text);
    return 0;
}
