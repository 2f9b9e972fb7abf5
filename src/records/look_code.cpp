/*
 * Reads a look's name and then its six part numbers in stored order, through one function that
 * both the lenient reader and the check use.
 */
#include "records/look_code.hpp"

#include "records/fields.hpp"

namespace vandrel {
namespace {

LookCode read_fields(FieldReader& read) {
    LookCode look;
    read(look.name);
    for (int* part : {&look.head, &look.hair, &look.shirt, &look.sleeves, &look.hands, &look.shoes}) read(*part);
    return look;
}

} // namespace

LookCode read_look(std::string_view text) {
    FieldReader fields(text, ":");
    return read_fields(fields);
}

Fault look_code_fault(std::string_view text) {
    FieldReader fields(text, ":");
    // The result is dropped; the read is needed because met_word covers only fields already handed
    // out.
    read_fields(fields);
    if (fields.size() != 7 || fields.met_word()) return "a look is NAME:head:hair:shirt:sleeves:hands:shoes";
    return std::nullopt;
}

} // namespace vandrel
