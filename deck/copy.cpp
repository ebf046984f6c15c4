// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck/copy.h"

#include "deck/language.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>
#include <vips/vips8>

// After vips8, which declares what it uses.
#include <vips/vector.h>

using vips::VImage;

namespace {

// The loaders a photo may come through; every other libvips loader (PDF, SVG,
// ImageMagick and the like) stays blocked.
const char* const PhotoLoaders[] = {"VipsForeignLoadJpeg", "VipsForeignLoadHeif",
                                    "VipsForeignLoadPng",  "VipsForeignLoadWebp",
                                    "VipsForeignLoadTiff", "VipsForeignLoadJxl"};

bool IsPhotoLoader(const char* name) {
  if (!name)
    return false;
  for (const char* loader : PhotoLoaders) {
    if (std::strncmp(name, loader, std::strlen(loader)) == 0)
      return true;
  }
  return false;
}

// The loader of the photo loaders that takes these bytes, asking no other:
// libvips' own search asks every loader, ImageMagick's too, which reads its
// configuration and modules from disk on the first question.
const char* PhotoLoaderOf(const void* data, std::size_t size) {
  static const char* const Nicknames[] = {"jpegload_buffer", "heifload_buffer", "pngload_buffer",
                                          "webpload_buffer", "tiffload_buffer", "jxlload_buffer"};
  for (const char* nickname : Nicknames) {
    if (vips_foreign_is_a_buffer(nickname, data, size))
      return g_type_name(vips_type_find("VipsOperation", nickname));
  }
  vips_error_clear();
  return nullptr;
}

CopyResult Refused(Refusal why, int width = 0, int height = 0) {
  CopyResult result;
  result.Why = why;
  result.Width = width;
  result.Height = height;
  return result;
}

// A picture with transparency laid on white, unless what it shows is mostly
// light: then on dark grey, so that white on transparent stays visible.
VImage OnBackground(VImage picture) {
  if (picture.interpretation() != VIPS_INTERPRETATION_sRGB || picture.format() != VIPS_FORMAT_UCHAR)
    picture = picture.colourspace(VIPS_INTERPRETATION_sRGB).cast(VIPS_FORMAT_UCHAR);
  picture = picture.copy_memory(); // read twice below
  const int colours = picture.bands() - 1;
  VImage alpha = picture.extract_band(colours);
  VImage light = picture.extract_band(0, VImage::option()->set("n", colours)).bandmean();
  const double cover = alpha.avg();
  const double shown = cover > 0 ? (light * alpha).avg() / cover : 0;
  const double ground = shown > 160 ? 48 : 255;
  return picture.flatten(VImage::option()->set("background", std::vector<double>(colours, ground)));
}

// The photo's header, checked before any pixel is decoded; then the copy.
CopyResult Convert(VImage header, const char* loader,
                   const std::function<VImage(vips::VOption*)>& thumbnail) {
  if (!IsPhotoLoader(loader))
    return Refused(Refusal::NotAPhoto);
  const std::int64_t pixels = static_cast<std::int64_t>(header.width()) * header.height();
  if (pixels > MaxPhotoPixels)
    return Refused(Refusal::TooLarge, header.width(), header.height());
  vips::VOption* options = VImage::option()
                               ->set("height", CopyLongSide)
                               ->set("size", VIPS_SIZE_DOWN)
                               ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
  // Through the embedded profile to sRGB; a photo without one is taken as sRGB
  // already and left as it is.
  if (header.get_typeof(VIPS_META_ICC_NAME))
    options = options->set("export_profile", "srgb")->set("intent", VIPS_INTENT_RELATIVE);
  VImage copy = thumbnail(options);
  if (copy.has_alpha())
    copy = OnBackground(copy);
  if (copy.interpretation() != VIPS_INTERPRETATION_sRGB || copy.bands() != 3)
    copy = copy.colourspace(VIPS_INTERPRETATION_sRGB);
  if (copy.bands() > 3)
    copy = copy.extract_band(0, VImage::option()->set("n", 3));
  if (copy.format() != VIPS_FORMAT_UCHAR)
    copy = copy.cast(VIPS_FORMAT_UCHAR);
  // Every pixel decoded here, once: a photo that fails part way fails now.
  copy = copy.copy_memory();

  CopyResult result;
  void* jpeg = nullptr;
  std::size_t size = 0;
  copy.write_to_buffer(".jpg", &jpeg, &size,
                       VImage::option()
                           ->set("Q", 85)
                           ->set("subsample_mode", VIPS_FOREIGN_SUBSAMPLE_ON)
                           ->set("strip", true)
                           ->set("optimize_coding", true)
                           ->set("interlace", false));
  result.Jpeg.assign(static_cast<unsigned char*>(jpeg), static_cast<unsigned char*>(jpeg) + size);
  g_free(jpeg);
  result.Seen = LikenessOf(copy);
  result.Width = copy.width();
  result.Height = copy.height();
  result.Made = true;
  return result;
}

std::atomic<int> Warnings{0};

// The warnings of libvips and the libraries under it are about the photo at
// hand; they are counted for the report, never written over it.
void CountWarning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
  if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_MESSAGE))
    ++Warnings;
  else
    g_log_default_handler(domain, level, message, data);
}

CopyResult Failed(const vips::VError&) {
  vips_error_clear();
  return Refused(Refusal::Damaged);
}

} // namespace

std::string Explain(Refusal why, int width, int height) {
  switch (why) {
  case Refusal::None:
    break;
  case Refusal::Empty:
    return Say("leer", "empty");
  case Refusal::NotAPhoto:
    return Say("kein Foto", "not a photo");
  case Refusal::TooLarge:
    return Say("zu groß (", "too large (") + std::to_string(width) + " × " +
           std::to_string(height) + Say(" Pixel)", " pixels)");
  case Refusal::Damaged:
    return Say("beschädigt oder unvollständig", "damaged or incomplete");
  }
  return {};
}

int ImageLibraryWarnings() {
  return Warnings;
}

void StartImageLibrary(const char* program) {
  // Two heaps for all threads: every further arena keeps freed memory of its
  // own, which doubled the peak of a run with several copies under way.
  mallopt(M_ARENA_MAX, 2);
  if (VIPS_INIT(program))
    vips_error_exit(nullptr);
  g_log_set_default_handler(CountWarning, nullptr);
  vips_cache_set_max(0);
  vips_cache_set_max_mem(0);
  vips_cache_set_max_files(0);
  // No run-time generated vector code (liborc): with several copies made at
  // once it crashed inside liborc now and then on a loaded machine; libvips'
  // plain C paths do the same work.
  vips_vector_set_enabled(FALSE);
  // One thread per copy: the deck makes several copies at once.
  vips_concurrency_set(1);
  vips_operation_block_set("VipsForeignLoad", TRUE);
  for (const char* loader : PhotoLoaders)
    vips_operation_block_set(loader, FALSE);
}

CopyResult MakeCopy(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && info.st_size == 0)
    return Refused(Refusal::Empty);
  try {
    const char* loader = vips_foreign_find_load(path.c_str());
    if (!loader) {
      vips_error_clear();
      return Refused(Refusal::NotAPhoto);
    }
    VImage header = VImage::new_from_file(path.c_str(),
                                          VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
    return Convert(header, loader, [&](vips::VOption* options) {
      return VImage::thumbnail(path.c_str(), CopyLongSide, options);
    });
  } catch (const vips::VError& error) {
    return Failed(error);
  }
}

CopyResult MakeCopyOfBytes(const void* data, std::size_t size) {
  if (size == 0)
    return Refused(Refusal::Empty);
  try {
    const char* loader = PhotoLoaderOf(data, size);
    if (!loader)
      return Refused(Refusal::NotAPhoto);
    VImage header = VImage::new_from_buffer(
        data, size, "", VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
    std::unique_ptr<VipsBlob, void (*)(VipsBlob*)> blob(
        vips_blob_new(nullptr, data, size), [](VipsBlob* b) { vips_area_unref(VIPS_AREA(b)); });
    // From memory, the loader's options reach it only as a string.
    return Convert(header, loader, [&](vips::VOption* options) {
      return VImage::thumbnail_buffer(blob.get(), CopyLongSide,
                                      options->set("option_string", "fail_on=truncated"));
    });
  } catch (const vips::VError& error) {
    return Failed(error);
  }
}
