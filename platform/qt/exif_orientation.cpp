// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/exif_orientation.h"

#include <algorithm>
#include <libexif/exif-data.h>
#include <limits>

int ExifOrientation(const unsigned char* data, std::size_t size) {
  if (data == nullptr || size == 0) {
    return 1;
  }
  ExifData* exif = exif_data_new();
  if (exif == nullptr) {
    return 1;
  }
  // Read as found: no repairs, no tags added.
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_option(exif, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
  // libexif finds the Exif block among the file's first segments itself.
  const auto length =
      static_cast<unsigned int>(std::min<std::size_t>(size, std::numeric_limits<unsigned>::max()));
  exif_data_load_data(exif, data, length);
  int orientation = 1;
  ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry != nullptr && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 &&
      entry->data != nullptr && entry->size >= 2) {
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    if (value >= 1 && value <= 8) {
      orientation = value;
    }
  }
  exif_data_unref(exif);
  return orientation;
}
