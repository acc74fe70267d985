/*
 * Checks how a TeX length becomes twips (1440 to the inch) and how graphicx options turn an
 * image's pixels into a size on the page. Option text goes through parse_picture_options, and
 * picture_goal combines the result with the image's pixel size and resolution; the length tests
 * call length_twips directly. Both tests run a table of inputs against exact twip values, then try
 * a width or scale that comes from an enclosing box.
 */
#include <gtest/gtest.h>

#include "extended/pictures/picture_size.h"
#include "extended/units/length_twips.h"

namespace {

TEST(LengthTwips, UnitsAndRegisters) {
    struct Case {
        const char* text;
        std::optional<int> want;
    };
    // Results are rounded to the nearest twip: 2cm is 2 / 2.54 * 1440 = 1133.9, so 1134, and .3 of
    // the 9072 text width is 2721.6, so 2722. A comma serves as a decimal sign too. A register may
    // stand without a factor, but a unit needs its number; failures give nullopt, which stays
    // distinct from a zero length.
    const Case cases[] = {
        {"1in", 1440},          {"2cm", 1134},           {" 2.5 cm ", 1417},     {"10mm", 567},
        {"72bp", 1440},         {"72.27pt", 1440},       {"1pc", 239},           {"1em", 199},
        {"\\textwidth", 9072},  {"0.5\\linewidth", 4536}, {".3\\columnwidth", 2722}, {"0,5\\textwidth", 4536},
        {"-1cm", -567},         {"\\textheight", 13608},
        {"", std::nullopt},     {"cm", std::nullopt},    {"2", std::nullopt},    {"2furlong", std::nullopt},
        {"\\foo", std::nullopt}, {"2cm+1cm", std::nullopt}, {"1e30cm", std::nullopt},
        {"99999999999999999999in", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, length_twips(c.text)) << "[" << c.text << "]";
    // inside a box \linewidth and \hsize are the box's width; the page's registers stay
    EXPECT_EQ(1500, length_twips("0.5\\linewidth", 3000));
    EXPECT_EQ(3000, length_twips("\\hsize", 3000));
    EXPECT_EQ(9072, length_twips("\\textwidth", 3000));
    EXPECT_EQ(9072, length_twips("\\columnwidth", 3000));
}

TEST(PictureGoal, OptionsAsGraphicxApplies) {
    // A resolution of 0 counts as 72 dots per inch, so each pixel is 20 twips and 400 pixels make
    // 8000.
    const ImageInfo at72{ImageKind::png, 400, 200, 0, 0};   // 8000 x 4000 twips natural
    const ImageInfo at300{ImageKind::jpeg, 600, 300, 300, 300};  // 2880 x 1440
    const ImageInfo huge{ImageKind::png, 3000, 1000, 0, 0};
    struct Case {
        const ImageInfo* info;
        const char* options;
        int w, h;
    };
    // With keepaspectratio the tighter side decides: a height of 1in allows a width of 2880, which
    // is within 10cm (5669). The 22-inch limit also keeps the proportions: 100in is cut to 31680,
    // and the height follows to 15840.
    const Case cases[] = {
        {&at72, "", 8000, 4000},
        {&at300, "", 2880, 1440},
        {&huge, "", 9072, 3024},  // natural size no wider than the text
        {&huge, "scale=1", 31680, 10560},  // 22 inches at most, aspect kept
        {&at72, "width=4cm", 2268, 1134},
        {&at72, "height=2cm", 2268, 1134},
        {&at72, "width=0.5\\textwidth", 4536, 2268},
        {&at72, "width={0.5\\textwidth}", 4536, 2268},
        {&at72, "scale=0.5", 4000, 2000},
        {&at72, "width=4cm,height=4cm", 2268, 2268},                   // stretched
        {&at72, "width=4cm,height=4cm,keepaspectratio", 2268, 1134},   // fits the box
        {&at72, "keepaspectratio, height=1in, width=10cm", 2880, 1440},
        {&at72, "totalheight=1in", 2880, 1440},
        {&at72, "width=-3cm", 8000, 4000},   // no valid size: natural
        {&at72, "width=lots", 8000, 4000},
        {&at72, "scale=0", 8000, 4000},
        {&at72, "scale=abc", 8000, 4000},
        {&at72, "angle=90,clip,trim=1 2 3 4,width=1in", 1440, 720},
        {&at72, "width=100in", 31680, 15840},
        {&at72, ",,=,width", 8000, 4000},
    };
    for (const Case& c : cases) {
        const PictureGoal g = picture_goal(*c.info, parse_picture_options(c.options));
        EXPECT_EQ(c.w, g.width) << c.options;
        EXPECT_EQ(c.h, g.height) << c.options;
    }
    const PictureGoal boxed = picture_goal(at72, parse_picture_options("width=0.5\\linewidth", 4000));
    EXPECT_EQ(2000, boxed.width);
    EXPECT_EQ(1000, boxed.height);
    // \scalebox around scales the size the options gave, whatever they were.
    PictureOptions scaled = parse_picture_options("width=2in");
    // The factor applies after the options: 2in gives 2880 x 1440, and half of that is 1440 x 720.
    scaled.box_scale = 0.5;
    const PictureGoal half = picture_goal(at72, scaled);
    EXPECT_EQ(1440, half.width);
    EXPECT_EQ(720, half.height);
}

}  // namespace
