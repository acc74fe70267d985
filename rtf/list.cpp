/*
 * Writes the list tables and the paragraph starts that refer to them, and builds the labels for
 * readers that do not number items themselves. List i of the vector gets the number i + 1 as its
 * template id, list id and \ls number, and write_list_item_start must be given that same number.
 * Table levels and item paragraphs take their indents from left_indent, so both place the text
 * alike. list_label_rtf and list_label_width build one label twice, as RTF and as a width, and
 * have to change together.
 */
#include "rtf/list.h"

#include "rtf/escape.h"

namespace {

void append_int(std::string& out, int value) { out += std::to_string(value); }

// Two lower-case digits of the low eight bits: 10 gives "\'0a".
void append_hex_byte(std::string& out, std::size_t value) {
    const char hex[] = "0123456789abcdef";
    out += "\\'";
    out += hex[(value >> 4) & 15];
    out += hex[value & 15];
}

// RTF's number format code of a level (\levelnfc). A level without labels is
// an empty bullet: AbiWord numbers the items of a level that says none (255).
int number_format(const ListLevelStyle& style) {
    if (style.form == ListLevelStyle::Form::bullet) return 23;
    if (style.form == ListLevelStyle::Form::none) return 23;
    switch (style.counter) {
    case CounterStyle::arabic: return 0;
    case CounterStyle::Roman: return 1;
    case CounterStyle::roman: return 2;
    case CounterStyle::Alph: return 3;
    case CounterStyle::alph: return 4;
    }
    // A counter style not listed above is numbered as arabic.
    return 0;
}

// Depth 0 gives 567 twips and depth 2 gives 3 * 567 = 1701.
int left_indent(int depth) { return kListStep * (depth + 1); }

// "\'NN" with the text's length, then its characters; a number placeholder
// is "\'0L" with L the level index.
void write_level_text(std::string& out, const ListLevelStyle& style, int level) {
    out += "{\\leveltext";
    if (style.form == ListLevelStyle::Form::bullet) {
        // The length counts the shown character, not the bytes of its escape.
        out += "\\'01";
        append_codepoint_as_rtf(out, style.bullet);
        out += ";}{\\levelnumbers;}";
        return;
    }
    if (style.form == ListLevelStyle::Form::none) {
        out += "\\'00;}{\\levelnumbers;}";
        return;
    }
    // The number's placeholder counts as one character. With before "(" and after ")" at level 2,
    // the text is "\'03(\'02)", and \levelnumbers gets "\'02", the placeholder's position counted
    // from 1. Byte sizes serve as character counts because both strings are printable ASCII.
    const std::size_t len = 1 + style.before.size() + style.after.size();
    append_hex_byte(out, len);
    out += style.before;
    append_hex_byte(out, static_cast<std::size_t>(level));
    out += style.after;
    out += ";}{\\levelnumbers";
    append_hex_byte(out, style.before.size() + 1);
    out += ";}";
}

void write_level(std::string& out, const ListLevelStyle& style, int level) {
    // The same code goes to \levelnfc and \levelnfcn, so a reader that knows either word gets the
    // same format.
    const int nfc = number_format(style);
    out += "{\\listlevel\\levelnfc";
    append_int(out, nfc);
    out += "\\levelnfcn";
    append_int(out, nfc);
    out += "\\leveljc0\\leveljcn0\\levelfollow";
    out += style.form == ListLevelStyle::Form::none ? '2' : '0';  // 0 a tab, 2 nothing
    out += "\\levelstartat";
    append_int(out, style.start < 0 ? 0 : style.start);
    write_level_text(out, style, level);
    // The negative first-line indent pulls the label back from the text: at level 0 the text
    // stands at 567 twips and the label starts at 567 - 397 = 170.
    out += "\\fi-";
    append_int(out, kListHang);
    out += "\\li";
    append_int(out, left_indent(level));
    out += "\\lin";
    append_int(out, left_indent(level));
    out += '}';
}

}  // namespace

// The order matters: \lsN in a paragraph names an override entry, and that entry names a list of
// the table by \listid. Each list therefore gets one override, which changes nothing
// (\listoverridecount0).
void write_list_table(std::string& out, const std::vector<ListSpec>& lists,
                      const std::vector<ListLevelStyle>& styles, const std::function<void(std::string&)>& spill) {
    // Checked after each whole list, so what spill receives may be longer than this by part of a
    // list. The callback has to empty the string itself; otherwise it is called again after the
    // next list.
    constexpr std::size_t kSpillAt = 1 << 16;
    static const ListLevelStyle plain;
    if (lists.empty()) return;
    out += "{\\*\\listtable\n";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        out += "{\\list\\listtemplateid";
        append_int(out, id);
        out += "\\listhybrid";
        // Kept within 1 to kListLevels: a list has at least one level, and the loop never reads
        // past the levels array.
        const int used = lists[i].used < 1 ? 1 : (lists[i].used > kListLevels ? kListLevels : lists[i].used);
        for (int level = 0; level < used; ++level) {
            out += '\n';
            const std::size_t style = lists[i].levels[static_cast<std::size_t>(level)];
            write_level(out, style < styles.size() ? styles[style] : plain, level);
        }
        out += "\n{\\listname ;}\\listid";
        append_int(out, id);
        out += "}\n";
        if (spill && out.size() >= kSpillAt) spill(out);
    }
    out += "}\n{\\*\\listoverridetable";
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        out += "{\\listoverride\\listid";
        append_int(out, id);
        out += "\\listoverridecount0\\ls";
        append_int(out, id);
        out += '}';
    }
    out += "}\n";
}

void write_hanging_paragraph_start(std::string& out, std::string_view format_rtf) {
    out += "\\pard\\plain\\fi-";
    append_int(out, kListHang);
    out += "\\li";
    append_int(out, kListHang);
    out += format_rtf;
}

void write_list_item_start(std::string& out, int ls, int depth, std::string_view label_rtf,
                           std::string_view format_rtf) {
    // \ilvl must name a level the table can hold, so deeper nesting stays at the last one, 8.
    if (depth < 0) depth = 0;
    if (depth >= kListLevels) depth = kListLevels - 1;
    out += "\\pard\\plain";
    // Without a list the paragraph keeps the same indents but is not numbered by the reader.
    if (ls > 0) {
        out += "\\ls";
        append_int(out, ls);
        out += "\\ilvl";
        append_int(out, depth);
    }
    out += "\\fi-";
    append_int(out, kListHang);
    out += "\\li";
    append_int(out, left_indent(depth));
    out += format_rtf;
    if (!label_rtf.empty()) {
        out += "{\\listtext ";
        out += label_rtf;
        out += "\\tab}";
    }
}

// Clamps as write_list_item_start does, so further paragraphs line up with their item at excessive
// depths too: depth 12 gives 9 * 567 = 5103 twips.
int list_left_indent(int depth) {
    if (depth < 0) depth = 0;
    if (depth >= kListLevels) depth = kListLevels - 1;
    return left_indent(depth);
}

void write_own_label(std::string& out, std::string_view label_rtf, bool bold, bool tab) {
    if (bold) {
        out += "{\\b ";
        out += label_rtf;
        out += '}';
    } else {
        out += label_rtf;
    }
    // The blank after \tab only ends the control word and is not shown; the other blank is a
    // visible space.
    out += tab ? "\\tab " : " ";
}

TextWidth list_label_width(const ListLevelStyle& style, int number) {
    TextWidth w;
    switch (style.form) {
    case ListLevelStyle::Form::none: break;
    case ListLevelStyle::Form::bullet: w.codepoint(style.bullet, {}); break;
    // Measured in the default font from the same three pieces that list_label_rtf joins.
    case ListLevelStyle::Form::number: w.text(style.before + format_counter(number, style.counter) + style.after, {}); break;
    }
    return w;
}

std::string list_label_rtf(const ListLevelStyle& style, int number) {
    std::string out;
    switch (style.form) {
    case ListLevelStyle::Form::none: break;
    case ListLevelStyle::Form::bullet: append_codepoint_as_rtf(out, style.bullet); break;
    case ListLevelStyle::Form::number:
        out += style.before;
        out += format_counter(number, style.counter);
        out += style.after;
        break;
    }
    return out;
}
