#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

struct Clip;
struct Drawing;
class Font;

// The art lacks something that was asked for, or says something that makes no sense.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every clip, drawing and named value of the baked art (art/clips.txt). A clip is read when it is first asked for.
class Library {
public:
    explicit Library(std::string text);
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    const Clip& clip(std::string_view name) const;
    const Drawing* find_drawing(std::string_view name) const;
    const Font& font() const { return *font_; }

    // What a `define` line gave a name.
    bool defines(std::string_view name) const { return values_.contains(name); }
    const std::string& text(std::string_view name) const;
    double number(std::string_view name) const;

    // The image files that a clip can show, for loading them ahead of time.
    std::vector<std::string_view> images_of(std::string_view clip_name) const;

private:
    template <typename T>
    struct Entry {
        std::string_view lines;
        mutable std::unique_ptr<T> parsed;
    };

    void index(std::string_view block);

    std::string text_;
    std::map<std::string_view, Entry<Clip>> clips_;
    std::map<std::string_view, Entry<Drawing>> drawings_;
    std::map<std::string, std::string, std::less<>> values_;
    std::unique_ptr<Font> font_;
};

} // namespace vandrel
