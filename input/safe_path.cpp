/*
 * Checks that a name leads to a regular file inside a folder, first by its text and then by
 * comparing real paths, and finds the folder part of paths, the running program's included.
 */
#include "input/safe_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// The canonical form of a path (links followed); empty when it does not exist.
std::string canonical(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

// True when a component of name is "..".
bool climbs(std::string_view name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

PathVerdict resolve_inside(std::string_view dir, std::string_view name, std::string& path) {
    path.clear();
    // The text is judged before the disk is touched; a NUL is refused because c_str() would end
    // the path there.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos || climbs(name))
        return PathVerdict::outside;
    const std::string folder = dir.empty() ? std::string(".") : std::string(dir);
    const std::string root = canonical(folder);
    if (root.empty()) return PathVerdict::missing;
    const std::string real = canonical(folder + "/" + std::string(name));
    if (real.empty()) return PathVerdict::missing;
    // The closing slash makes the match end at a component: with root /a/doc, the file /a/docs/x
    // does not begin with /a/doc/. The root / already ends in one.
    const std::string prefix = root == "/" ? root : root + "/";
    if (real.compare(0, prefix.size(), prefix) != 0) return PathVerdict::outside;
    struct stat st;
    // A directory or device counts as missing.
    if (::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return PathVerdict::missing;
    path = real;
    return PathVerdict::ok;
}

std::string folder_of(std::string_view file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(file.substr(0, slash));
}

std::string own_program_folder() {
    char exe[PATH_MAX];
    // readlink writes no terminating NUL, so one byte is kept free for it.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = '\0';
    return folder_of(exe);
}
