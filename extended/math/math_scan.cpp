/*
 * Cuts LaTeX math source into tokens and arguments by moving one cursor, sc.pos, forward through
 * it. next_token classifies what stands at the cursor, while raw_argument and optional_argument
 * return stretches of source that a caller can scan again with a MathScan of its own. The views
 * returned point into the source text, which must outlive them.
 */
#include "extended/math/math_scan.h"

#include "extended/reading/source_scan.h"

namespace {

void skip_blanks(MathScan& sc) { skip_space(sc.src, sc.pos); }

}  // namespace

MathToken next_token(MathScan& sc) {
    MathToken t;
    for (;;) {
        skip_blanks(sc);
        if (sc.pos >= sc.src.size()) return t;
        const char c = sc.src[sc.pos];
        if (c == '\\') {
            const std::size_t start = ++sc.pos;
            if (sc.pos >= sc.src.size()) return t;  // a lone backslash at the end
            if (!is_command_letter(sc.src[sc.pos], false)) {
                if (sc.src[sc.pos] == '\\') {
                    ++sc.pos;
                    t.kind = TokKind::Break;
                    skip_blanks(sc);
                    // The star and the length belong to the break: after "\\*[2pt] x" the next
                    // token is x.
                    if (sc.pos < sc.src.size() && sc.src[sc.pos] == '*') ++sc.pos;
                    skip_blanks(sc);
                    if (sc.pos < sc.src.size() && sc.src[sc.pos] == '[') {
                        bool found = false;
                        optional_argument(sc, found);
                    }
                    return t;
                }
                char32_t cp = 0;
                const std::size_t len = decode_utf8(sc.src, sc.pos, cp);
                // A byte that does not decode counts as one character, so the name is not empty
                // and pos moves on.
                const std::size_t n = len == 0 ? 1 : len;
                t.kind = TokKind::Symbol;
                t.name = sc.src.substr(start, n);
                sc.pos += n;
                return t;
            }
            while (sc.pos < sc.src.size() && is_command_letter(sc.src[sc.pos], false)) ++sc.pos;
            t.kind = TokKind::Word;
            t.name = sc.src.substr(start, sc.pos - start);
            return t;
        }
        char32_t cp = 0;
        const std::size_t len = decode_utf8(sc.src, sc.pos, cp);
        if (len == 0) {
            ++sc.pos;
            t.kind = TokKind::Char;
            // Unicode ends at 0x10FFFF, so byte 0xE9 becomes 0x1100E9 and cannot be taken for a
            // real character.
            t.cp = kMathByte + static_cast<unsigned char>(c);
            return t;
        }
        sc.pos += len;
        switch (c) {
        case '{': t.kind = TokKind::Open; break;
        case '}': t.kind = TokKind::Close; break;
        case '^': t.kind = TokKind::Sup; break;
        case '_': t.kind = TokKind::Sub; break;
        case '&': t.kind = TokKind::Amp; break;
        case '~': t.kind = TokKind::Tie; break;
        default:
            if (cp < 0x20 || cp == 0x7f) continue;
            t.kind = TokKind::Char;
            t.cp = cp;
        }
        return t;
    }
}

std::string_view raw_argument(MathScan& sc) {
    skip_blanks(sc);
    if (sc.pos >= sc.src.size()) return {};
    const std::size_t start = sc.pos;
    if (sc.src[sc.pos] == '{') {
        const std::size_t end = group_end(sc.src, start + 1, '}');
        sc.pos = end < sc.src.size() ? end + 1 : end;
        return sc.src.substr(start + 1, end - start - 1);
    }
    // This brace closes the group around the argument, so it stays unread for the caller.
    if (sc.src[sc.pos] == '}') return {};
    // Read only to move pos: "\alpha b" gives "\alpha", backslash included.
    next_token(sc);
    return sc.src.substr(start, sc.pos - start);
}

std::string_view optional_argument(MathScan& sc, bool& found) {
    // Kept so that a failed look for '[' also gives back the blanks it passed.
    const std::size_t save = sc.pos;
    skip_blanks(sc);
    found = sc.pos < sc.src.size() && sc.src[sc.pos] == '[';
    if (!found) {
        sc.pos = save;
        return {};
    }
    const std::size_t start = sc.pos + 1;
    const std::size_t end = group_end(sc.src, start, ']');
    sc.pos = end < sc.src.size() && sc.src[end] == ']' ? end + 1 : end;
    return sc.src.substr(start, end - start);
}
