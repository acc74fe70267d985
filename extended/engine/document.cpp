/*
 * Keeps, as state of the whole program, where the main document is read from, its picture folders
 * and the one-time macro warning flag. The getters for folder, file and graphics path return
 * references to the stored values, so a later setter or reset changes what a caller still holding
 * one sees.
 */
#include "extended/engine/document.h"

#include <utility>

std::string epsf_width_S;
std::string epsf_height_S;
int macro_loop_warned_fl_int = 0;

namespace {

Encoding file_encoding = Encoding::cp1250;   // the encoding the current file is read in
std::string doc_folder = ".";                // the main document's folder
std::string doc_file;                        // the main document's file
std::vector<std::string> graphics_folders;   // \graphicspath of the document

}  // namespace

const std::string& document_folder() { return doc_folder; }
const std::string& document_file() { return doc_file; }
Encoding document_encoding() { return file_encoding; }

void set_document_source(std::string folder, std::string file, Encoding encoding) {
    doc_folder = std::move(folder);
    doc_file = std::move(file);
    file_encoding = encoding;
}

const std::vector<std::string>& graphics_path() { return graphics_folders; }
void set_graphics_path(std::vector<std::string> folders) { graphics_folders = std::move(folders); }

// The folder, file and encoding stay: they are set at a file's first pass and hold for the passes
// after it.
void reset_graphics_state() {
    graphics_folders.clear();
    epsf_width_S.clear();
    epsf_height_S.clear();
}

void reset_document_state() {
    macro_loop_warned_fl_int = 0;
    file_encoding = Encoding::cp1250;
    doc_folder = ".";
    doc_file.clear();
    graphics_folders.clear();
}
