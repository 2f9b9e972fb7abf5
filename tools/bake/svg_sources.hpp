#pragma once

#include "bake/files.hpp"

#include <pugixml.hpp>

#include <deque>
#include <map>

namespace vandrel::bake {

// Every SVG file of the art, with its elements by id.
class SvgSources {
public:
    explicit SvgSources(const fs::path& folder);

    bool has(std::string_view id) const { return elements_.contains(id); }
    // The drawings of the files whose path ends like this.
    std::vector<std::string> drawings_in(std::string_view file) const;

    // A document that holds one drawing and all that it needs, with every <use> and var() spelled out.
    std::string document(std::string_view id) const;

private:
    friend class Composer;

    struct File {
        std::string path;
        pugi::xml_document xml;
        std::string style;
    };

    struct Element {
        const File* file;
        pugi::xml_node node;
    };

    void index(File& file, pugi::xml_node parent);

    std::string style_;
    std::deque<File> files_;
    std::map<std::string, Element, std::less<>> elements_;
};

} // namespace vandrel::bake
