/*
 * Builds a list of headings, figures or tables as hanging paragraphs. write_contents gathers the
 * paragraphs from write_entry in a buffer of its own, because the whole body may have to become
 * the result of one TOC field, whose level range is known only after the last entry. An empty list
 * writes nothing, not even the field.
 */
#include "rtf/contents.h"

#include "rtf/field.h"

namespace {

constexpr int kContentsStep = 425;   // indent added per level, twips
constexpr int kNumberRoom = 850;     // room for the number before the title, twips

void write_entry(std::string& out, const ContentsEntry& entry, const std::string& font_rtf, int right_tab) {
    // A page number needs both a tab to stand at and a bookmark to refer to; otherwise the entry
    // ends after its title.
    const bool paged = right_tab > 0 && !entry.bookmark.empty();
    const int level = entry.level < 0 ? 0 : (entry.level > 8 ? 8 : entry.level);
    // Level 2 gives 425 * 2 + 850 = 1700: the number starts at 850, and the tab takes the title to
    // 1700, where wrapped lines start too.
    const int left = kContentsStep * level + kNumberRoom;
    out += "\\pard\\plain\\li";
    out += std::to_string(left);
    out += "\\fi-";
    out += std::to_string(kNumberRoom);
    out += "\\tx";
    out += std::to_string(left);
    if (paged) {
        out += "\\tqr\\tldot\\tx";
        out += std::to_string(right_tab);
    }
    out += "\\sa60";
    out += font_rtf;
    out += entry.number;
    out += "\\tab ";
    if (!paged) {
        out += entry.title_rtf;
        out += "\\par\n";
        return;
    }
    write_internal_link(out, entry.bookmark, entry.title_rtf);
    out += "\\tab ";
    // The doubled backslash reaches the RTF as "\\h", which a reader takes as the literal switch
    // \h.
    write_field(out, "PAGEREF " + bookmark_name(entry.bookmark) + " \\\\h ", entry.page > 0 ? std::to_string(entry.page) : "");
    out += "\\par\n";
}

}  // namespace

void write_contents(std::string& out, const std::vector<ContentsEntry>& entries, bool refreshable,
                    const std::string& font_rtf, int right_tab) {
    if (entries.empty()) return;
    std::string body;
    std::size_t size = 0;   // the entries' characters and room for their control words
    for (const ContentsEntry& entry : entries)
        size += entry.number.size() + entry.title_rtf.size() + font_rtf.size() + 64;
    body.reserve(size);
    int deepest = 0;
    for (const ContentsEntry& entry : entries) {
        write_entry(body, entry, font_rtf, right_tab);
        if (entry.level > deepest) deepest = entry.level;
    }
    if (!refreshable) {
        out += body;
        return;
    }
    // TOC levels count from 1 and entry levels from 0, so a deepest level of 2 gives "1-3"; 9 is
    // the highest a TOC takes.
    const int levels = deepest + 1 > 9 ? 9 : deepest + 1;
    out.reserve(out.size() + body.size() + 64);
    out += "\\pard\\plain ";                 // the field starts in a fresh paragraph: none of the one before
    write_field(out, "TOC \\\\o \"1-" + std::to_string(levels) + "\" \\\\h ", body);
    out += '\n';
}
