#include "extended/engine/input_files.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_set>
#include <vector>

#include "extended/engine/document.h"
#include "extended/engine/handler_args.h"
#include "input/encoding.h"
#include "input/safe_path.h"
#include "input/source.h"
#include "state/options.h"

namespace {

std::unordered_set<std::string> input_warned; // the \input names warned of in this file, each once
constexpr std::size_t kInputWarnedKept = 4096; // past so many names, a name may be warned of again

// True the first time a warning of this kind is due for the name.
bool first_input_warning(char kind, const std::string& written) {
    if (Pass_int != 1) return false;
    if (input_warned.size() >= kInputWarnedKept) input_warned.clear();
    return input_warned.insert(kind + written).second;
}

std::map<std::string, std::string, std::less<>> kept_files;   // filecontents, by name
int text_reads = 0;                                           // kept files and subfiles read
std::vector<std::string> include_only;                        // \includeonly's names; empty: all
bool include_only_given = false;

// A file's text put where it is read: it ends with a line end, as every
// line TeX reads does, and a \relax after it takes the line end after the
// command, so that the two never make an empty line.
std::string as_read_text(std::string_view text) {
    std::string out(text);
    if (out.empty() || out.back() != '\n') out += '\n';
    return out + "\\relax ";
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

std::string current_file(Translator& t) {
    SourceStack* files = t.tok.stream().files();
    return files ? files->name() : std::string();
}

bool read_document_text(const std::string& path, std::size_t max, std::string& text) {
    std::string bytes;
    if (!read_file_bytes(path, max, bytes)) return false;
    // A file that is UTF-8 (valid, and beyond ASCII) is read as UTF-8 whatever
    // the document's encoding: a database or listing kept apart from the
    // document is often in the editor's UTF-8.
    Utf8Check check;
    check.feed(bytes);
    const Encoding enc = check.high && check.finished_valid() ? Encoding::utf8 : document_encoding();
    std::string decoded;
    append_as_utf8(decoded, bytes, enc);
    // CR LF and a lone CR end a line as LF does (one line, not two).
    text.clear();
    text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] != '\r') text += decoded[i];
        else if (i + 1 >= decoded.size() || decoded[i + 1] != '\n') text += '\n';
    }
    return true;
}

void keep_file_contents(Translator& t, std::string_view env) {
    std::string opt;
    t.tok.read_optional(opt, kArgMax);
    const std::string name = trimmed(argument(t));
    // The text starts on the line after the name.
    t.tok.read_rest_of_line(kArgMax);
    int which = -1;
    std::string text = t.tok.read_until({"\\end{" + std::string(env) + "}"}, kKeptFileMax, false, false, which);
    if (name.empty() || kept_files.size() >= kKeptFilesMax) return;
    // filecontents leaves a file that exists alone (unless told to overwrite).
    std::string path;
    if (opt.find("overwrite") == std::string::npos && opt.find("force") == std::string::npos &&
        resolve_inside(document_folder(), name, path) == PathVerdict::ok)
        return;
    kept_files[name] = std::move(text);
}

bool input_kept_file(Translator& t, const std::string& name) {
    auto it = kept_files.find(name);
    if (it == kept_files.end()) it = kept_files.find(name + ".tex");
    if (it == kept_files.end()) return false;
    if (text_reads >= kTextReadsMax) return true;
    ++text_reads;
    t.tok.stream().unread(as_read_text(it->second));
    return true;
}

bool has_kept_file(const std::string& name) { return kept_files.count(name) != 0; }

bool include_wanted(const std::string& name) {
    if (!include_only_given) return true;
    const std::string bare = ends_with(name, ".tex") ? name.substr(0, name.size() - 4) : name;
    return std::find(include_only.begin(), include_only.end(), bare) != include_only.end();
}

void h_includeonly(Translator& t, const Command&) {
    include_only = comma_list(argument(t));
    include_only_given = true;
}

void h_subfile(Translator& t, const Command&) {
    const std::string name = trimmed(argument(t, 1024));
    if (name.empty()) return;
    std::string path;
    PathVerdict v = resolve_inside(document_folder(), ends_with(name, ".tex") ? name : name + ".tex", path);
    if (v == PathVerdict::missing) v = resolve_inside(document_folder(), name, path);
    if (v != PathVerdict::ok) {
        // The warnings of \input: outside the folder, or missing.
        input_file(t, name);
        return;
    }
    if (text_reads >= kTextReadsMax) return;
    ++text_reads;
    std::string text;
    if (!read_document_text(path, kKeptFileMax, text)) return input_file(t, name);
    // A subfile is a document of its own: only its body is read here.
    const std::size_t begin = text.find("\\begin{document}");
    if (begin != std::string::npos) {
        const std::size_t from = begin + 16;
        const std::size_t end = text.rfind("\\end{document}");
        text = text.substr(from, end != std::string::npos && end > from ? end - from : std::string::npos);
    }
    t.tok.stream().unread(as_read_text(text));
}

void h_import(Translator& t, const Command& c) {
    // \import{folder/}{file}: the file in that folder (\subimport: beside the current one).
    take_star(t);
    std::string folder = trimmed(argument(t, 1024));
    const std::string file = trimmed(argument(t, 1024));
    if (c.name.starts_with("sub")) {
        const std::string here = folder_of(current_file(t));
        char real[PATH_MAX];
        const std::string main = ::realpath(document_folder().c_str(), real) ? std::string(real) : std::string();
        // The current file's folder, as a path inside the document's folder.
        if (here.size() > main.size() && here.compare(0, main.size(), main) == 0 && here[main.size()] == '/')
            folder = here.substr(main.size() + 1) + "/" + folder;
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (c.name.find("include") != std::string_view::npos && !t.preamble) t.put_page_break();
    input_file(t, folder + file);
}

void h_input_listing(Translator& t, const Command& c) {
    // A file shown as code, as lstlisting or minted shows what stands inside it.
    std::string opt;
    t.tok.read_optional(opt, kArgMax);
    if (c.name == "inputminted") argument(t);   // the language
    const std::string name = trimmed(argument(t, 1024));
    if (t.preamble || name.empty()) return;
    std::string path;
    if (resolve_inside(document_folder(), name, path) != PathVerdict::ok) return input_file(t, name);
    if (text_reads >= kTextReadsMax) return;
    ++text_reads;
    std::string text;
    if (!read_document_text(path, kKeptFileMax, text)) return input_file(t, name);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The code is read as the body of a verbatim environment whose end it cannot hold.
    std::string env = "lstlisting";
    if (text.find("\\end{lstlisting}") != std::string::npos) env = "verbatim";
    if (text.find("\\end{" + env + "}") != std::string::npos) return;
    t.tok.stream().unread("\\begin{" + env + "}\n" + text + "\n\\end{" + env + "}\n");
}

void input_file(Translator& t, const std::string& written, std::optional<Encoding> enc) {
    if (input_kept_file(t, written)) return;
    SourceStack* files = t.tok.stream().files();
    if (!files || written.empty()) return;
    std::string name = written;
    const bool has_ext = name.size() > 4 && name.compare(name.size() - 4, 4, ".tex") == 0;
    std::string path;
    PathVerdict v = resolve_inside(document_folder(), has_ext ? name : name + ".tex", path);
    if (v == PathVerdict::missing && !has_ext) v = resolve_inside(document_folder(), name, path);
    if (v == PathVerdict::outside) {
        if (first_input_warning('o', written))
            std::fprintf(stdout, "Warning: %.300s is outside the document's folder; not read\n", written.c_str());
        return;
    }
    if (v == PathVerdict::missing) {
        if (first_input_warning('m', written)) std::fprintf(stdout, "Warning: can't find file %.300s; not read\n", written.c_str());
        return;
    }
    if (!files->push_file(path, enc ? *enc : document_encoding()) && first_input_warning('n', written))
        std::fprintf(stdout, "Warning: %.300s not read: files nested %d deep or more than %d opened\n",
                     written.c_str(), kSourceDepth, kSourceOpens);
}

void reset_input_warnings() { input_warned.clear(); }

void reset_input_files() {
    kept_files.clear();
    text_reads = 0;
    include_only.clear();
    include_only_given = false;
}
