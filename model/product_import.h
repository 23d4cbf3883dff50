#pragma once
// Products imported from other files: a binary product (element file ".ele" with its header
// file ".pro" beside it) and an ASCII base product (".asc"). Each import reads and checks the
// whole file before it replaces the loaded product, so a file that is refused changes nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/product_records.h"

namespace caldon {

struct AppState;

inline constexpr int kBinaryElementRecord = 78;  // bytes of one element record
inline constexpr int kBinaryHeaderRecord = 2520; // bytes of the product header

// One element record / the header as the binary files lay them out (little-endian 16-bit
// integers, a 32-bit float begin temperature, texts of fixed width in Windows-1252).
ElementRec DecodeBinaryElement(std::string_view record);
ProductRec DecodeBinaryHeader(std::string_view record);
std::string EncodeBinaryElement(const ElementRec &element);
std::string EncodeBinaryHeader(const ProductRec &product);

// The element records of an element file: slots 0..799 (a record beyond the end of the file
// reads as an empty slot) and the number of records in use (Layer not 0).
struct BinaryElements {
  std::vector<ElementRec> slots;
  int count = 0;
};
// False (with Message(9) and the path) when the file cannot be read or ends inside a record.
bool ReadBinaryElements(AppState &state, std::string_view path, BinaryElements &out);
// The header record; a missing or short file reads as zeros. False (with Message(11) and the
// path) when the file cannot be read.
bool ReadBinaryProductHeader(AppState &state, std::string_view path, ProductRec &out);
// The header file beside an element file: its last three characters replaced by "pro", found
// in any letter case.
std::string BinaryHeaderPath(std::string_view elementPath);

// The binary import: reads and checks both files, then replaces the product (the caller
// rebuilds the derived data). Refused with its message, false and nothing changed, when a file
// cannot be read, the element file ends inside a record, the header is missing or names no
// elements (Message(12)), or the files break the counts (the header's element count must be
// the number of used records, which follow each other from slot 0), the active layer (0 to the
// layer count), the begin temperatures (what the component chooser takes) or the mesh check
// that every product reader applies (MeshFault). Codes the component database lacks are named
// together in one message.
bool ImportBinaryProduct(AppState &state, std::string_view path);

// An ASCII base product as read: name, description and the elements by element number.
struct AsciiProduct {
  std::string name, description;
  std::vector<AsciiElementRec> elements; // index = element number 1..count (0 unused)
  int count = 0;
};
// Reads and checks an ASCII base product. Every field of an element is wholly a number that
// fits 16 bits (a field that is not, "1x0" among them, is refused naming the element as the file
// numbers it, the field and the value: Label(117), Message(81) to (86), Message(80)). The element
// numbers must run 1..count, each once; at least one and at most 800 elements, 50 layers and 20
// component codes; every face neighbour an element number of the product or a boundary 0..-9,
// every view code 0..3. The reason in words when refused (a value it quotes is cut short).
bool ReadAsciiProduct(AppState &state, std::string_view path, AsciiProduct &out,
                      std::string &reason);

// The ASCII import: reads and checks the file, then holds the product it makes to the mesh
// check that every product reader applies (MeshFault: layers 1 to the highest layer read, a
// component code above 0 for every element, a volume), so that the product saved from it opens
// again; the messages number the elements as the file does. Refused with Message(13), the path
// and the reason, and nothing changes. Otherwise it replaces the product, names the product
// file after the base product with the extension ".pdx" in the data folder's product folder,
// and builds the component table from the element codes. The caller rebuilds the derived data.
bool ImportAsciiProduct(AppState &state, std::string_view path);

// Opens a product of any kind by its extension: "pdx" and "pck" keyed files, "ele" binary
// products (with their "pro" header), "asc" ASCII base products. A missing file gives
// Message(2); a file that cannot be read, breaks the counts or is of no known kind is refused
// with its message and the loaded product stays. True when a product was opened.
bool OpenProductFile(AppState &state, std::string_view path);

} // namespace caldon
