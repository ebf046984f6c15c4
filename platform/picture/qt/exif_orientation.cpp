// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/picture/qt/exif_orientation.h"

#include <algorithm>
#include <libexif/exif-data.h>
#include <limits>

int ExifOrientation(const unsigned char* exif, std::size_t size) {
  if (exif == nullptr || size == 0) {
    return 1;
  }
  ExifData* data = exif_data_new();
  if (data == nullptr) {
    return 1;
  }
  // Read as found: no repairs, no tags added.
  exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_option(data, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
  // Data that begin with the Exif name are taken as the block itself.
  const auto length =
      static_cast<unsigned int>(std::min<std::size_t>(size, std::numeric_limits<unsigned>::max()));
  exif_data_load_data(data, exif, length);
  long value = 0;
  const ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
  if (entry != nullptr && entry->components >= 1 && entry->data != nullptr) {
    const ExifByteOrder order = exif_data_get_byte_order(data);
    if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2) {
      value = exif_get_short(entry->data, order);
    } else if (entry->format == EXIF_FORMAT_LONG && entry->size >= 4) {
      value = exif_get_long(entry->data, order);
    }
  }
  exif_data_unref(data);
  return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}
