#include "extended/pictures/picture_rtf.h"

#include <iostream>

void write_picture(std::string_view, std::string_view name, const PictureContext&,
                   const std::function<void(std::string_view)>& out) {
    std::cerr << "Warning: picture " << name << " not embedded\n";
    out("{\\pard [picture]\\par}");
}
