/*
 * Builds zip archives in memory: libzip writes to a buffer source, and the finished bytes are read
 * back into a string. iconBundle passes makeZip a link text and the same fixed picture under three
 * names, so a test gets a whole bundle from one call.
 */
#pragma once
// Zip bundles made in memory for the tests.
#include <zip.h>

#include <map>
#include <stdexcept>
#include <string>

namespace bm::test {

// `stored`: entries kept uncompressed, so their bytes stand in the zip as they are.
inline std::string makeZip(const std::map<std::string, std::string>& entries, bool stored = false) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  // Closing the archive gives up its reference to the source; this second one keeps the buffer
  // readable afterwards and is given back by zip_source_free below.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  if (!archive) throw std::runtime_error("zip_open_from_source failed");
  for (const auto& [name, data] : entries) {
    // The final 0 leaves ownership with `entries`; libzip reads those bytes at zip_close, so the
    // map has to live until then.
    zip_source_t* s = zip_source_buffer(archive, data.data(), data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), s, ZIP_FL_OVERWRITE);
    if (stored && index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  // The archive is written out here, so the size can be asked for only after this.
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&err);
  return out;
}

// A 1x1 PNG.
inline std::string tinyPng() {
  static const unsigned char bytes[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00,
      0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0x64, 0x60, 0xF8, 0x5F, 0x0F, 0x00, 0x02, 0x87, 0x01, 0x80,
      0xEB, 0x47, 0xBA, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  // The length is given because the picture contains zero bytes, where a C string would end.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline std::string iconBundle(const std::string& urlText) {
  return makeZip({{"url", urlText}, {"icon_1.png", tinyPng()}, {"icon_2.png", tinyPng()}, {"icon_3.png", tinyPng()}});
}

}  // namespace bm::test
