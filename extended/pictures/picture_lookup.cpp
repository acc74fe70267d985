#include "extended/pictures/picture_lookup.h"

#include <sys/stat.h>

#include <unordered_map>
#include <vector>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The extension of the last component, lower case, without the dot; "" for none.
std::string extension_of(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "v1.2/plot" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return "";
    return lower(name.substr(dot + 1));
}

std::vector<std::string> variants_of(std::string_view name) {
    const std::string ext = extension_of(name);
    const std::string whole(name);
    if (ext == "pdf" || ext == "eps" || ext == "ps" || ext == "svg") {
        // The extra 1 takes the dot: "fig.pdf" has 7 characters, and 7 - 3 - 1 leaves "fig".
        const std::string stem(name.substr(0, name.size() - ext.size() - 1));
        return {stem + ".png", stem + ".jpg", stem + ".jpeg", stem + ".PNG", stem + ".JPG", whole};
    }
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return {whole};
    // An unknown ending counts as part of the name, so "plot.v2" also tries "plot.v2.png".
    return {whole, whole + ".png", whole + ".jpg", whole + ".jpeg", whole + ".PNG", whole + ".JPG",
            whole + ".pdf", whole + ".eps"};
}

// True when the file named exists at all, wherever it is.
bool exists_anywhere(std::string_view dir, const std::string& name) {
    if (name.empty()) return false;
    const std::string path = name.front() == '/' || dir.empty() ? name : std::string(dir) + "/" + name;
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// s without blanks at either end and one pair of enclosing braces or quotes.
std::string_view bare(std::string_view s) {
    auto trim = [](std::string_view t) {
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t' || t.front() == '\n')) t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\n')) t.remove_suffix(1);
        return t;
    };
    s = trim(s);
    // The size test keeps a lone quote from serving as both ends.
    if (s.size() >= 2 && ((s.front() == '{' && s.back() == '}') || (s.front() == '"' && s.back() == '"')))
        s = trim(s.substr(1, s.size() - 2));
    return s;
}

// Whether dir/folder is a folder: a candidate in a folder that is not there
// cannot exist, inside the document's folder or out of it.
bool is_folder(std::string_view dir, std::string_view folder) {
    if (folder.empty()) return true;
    const std::string path = folder.front() == '/' || dir.empty() ? std::string(folder) : std::string(dir) + "/" + std::string(folder);
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PictureFile search(std::string_view name, const PictureContext& ctx);

// The lookups made: the document's folder, the \graphicspath folders and the
// name, each ended by a NUL, to what was found.
std::unordered_map<std::string, PictureFile> lookups;

}  // namespace

void reset_picture_lookups() { lookups.clear(); }

PictureFile find_picture(std::string_view written, const PictureContext& ctx) {
    std::string key = ctx.doc_dir;
    key += '\0';
    for (const std::string& folder : ctx.graphicspath) {
        key += folder;
        key += '\0';
    }
    key += '\0';
    key += written;
    if (const auto hit = lookups.find(key); hit != lookups.end()) return hit->second;
    PictureFile found = search(written, ctx);
    if (lookups.size() >= kPictureLookupsKept) lookups.clear();
    lookups.emplace(std::move(key), found);
    return found;
}

namespace {

PictureFile search(std::string_view written, const PictureContext& ctx) {
    const std::string_view name = bare(written);
    std::vector<std::string> folders{""};
    for (const std::string& written_folder : ctx.graphicspath) {
        const std::string folder(bare(written_folder));
        if (folder.empty()) continue;
        folders.push_back(folder.back() == '/' ? folder : folder + "/");
    }
    bool refused = false;
    for (const std::string& folder : folders) {
        std::string_view prefix = folder;
        while (prefix.size() >= 2 && prefix.substr(0, 2) == "./") prefix.remove_prefix(2);
        if (!is_folder(ctx.doc_dir, prefix)) continue;
        for (const std::string& variant : variants_of(name)) {
            PictureFile found{PathVerdict::missing, {}};
            found.verdict = resolve_inside(ctx.doc_dir, std::string(prefix) + variant, found.path);
            if (found.verdict == PathVerdict::ok) return found;
            refused = refused || (found.verdict == PathVerdict::outside && exists_anywhere(ctx.doc_dir, std::string(prefix) + variant));
        }
    }
    return PictureFile{refused ? PathVerdict::outside : PathVerdict::missing, {}};
}

}  // namespace
