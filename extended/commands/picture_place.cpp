#include "extended/commands/picture_place.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "extended/engine/document.h"
#include "extended/engine/translator.h"
#include "extended/pictures/picture_rtf.h"
#include "state/options.h"

namespace {

constexpr std::size_t kCellPictureMax = 4u << 20;  // RTF of a picture kept inside a table cell

}  // namespace

PictureContext picture_context(Translator& t) {
    PictureContext ctx;
    ctx.doc_dir = document_folder();
    ctx.graphicspath = graphics_path();
    ctx.warn = Pass_int == 1 ? stdout : nullptr;  // once, though a second pass writes it again
    if (t.top().line_width > 0) ctx.line_width = t.top().line_width;
    return ctx;
}

void put_picture(Translator& t, const std::string& given, const std::string& name, const PictureContext& ctx,
                 bool in_text) {
    // A box around that sets the size (\resizebox, \scalebox) sets the picture's.
    std::string opts = given;
    if (!t.top().picture_size.empty()) opts = opts.empty() ? t.top().picture_size : opts + "," + t.top().picture_size;
    PictureContext sized = ctx;
    sized.box_scale = t.top().picture_scale;
    if (t.inline_only || in_text) {
        // Text translated apart (a table cell, a title, a link's text) is
        // held whole until it is written: a picture there is kept up to
        // kCellPictureMax, and all that are held at once up to
        // kHeldPicturesMax; a placeholder beyond.
        std::string held;
        bool too_big = false;
        PictureGoal goal{0, 0};
        const std::size_t room = std::min(kCellPictureMax, kHeldPicturesMax - std::min(kHeldPicturesMax, held_pictures_x));
        const bool embedded = write_picture(opts, name, sized, [&](std::string_view piece) {
            if (too_big) return;
            if (held.size() + piece.size() > room) {
                too_big = true;
                held.clear();
                return;
            }
            held += piece;
        }, {}, &goal);
        if (too_big) {
            const std::string_view shown = std::string_view(name).substr(0, 400);
            if (sized.warn && room == kCellPictureMax)
                std::fprintf(sized.warn, "Warning: picture %.*s in a table cell not embedded: larger than %zu kB of RTF\n",
                             static_cast<int>(shown.size()), shown.data(), kCellPictureMax / 1024);
            else if (sized.warn)
                std::fprintf(sized.warn,
                             "Warning: picture %.*s in a table cell not embedded: the pictures held with it pass %zu MB of RTF\n",
                             static_cast<int>(shown.size()), shown.data(), kHeldPicturesMax >> 20);
            held = "[picture: " + name + "]";
            return t.put_text(held);
        }
        if (!embedded) return t.put_text("[picture: " + name + "]");
        held_pictures_x += held.size();
        TextWidth shows;
        shows.room(goal.width);
        return t.put_rtf(held, shows);
    }
    // Elsewhere the picture goes straight to the output as it is read, in a
    // paragraph of its own with the paragraph format in effect (a framed
    // placeholder is a paragraph already).
    t.end_paragraph();
    write_picture(
        opts, name, sized,
        [&](std::string_view piece) {
            if (!piece.empty() && piece.back() == '\n') piece.remove_suffix(1);
            if (!t.output_discarded()) write_output_piece(piece);
        },
        [&](bool picture) {
            if (picture) t.start_paragraph();
            t.flush(true);
        });
    t.end_paragraph();
}

