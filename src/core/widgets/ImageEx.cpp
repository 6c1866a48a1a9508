/*
 * Picks the image's sprite from a list by language code.
 */
#include "core/widgets/ImageEx.h"

#include "engine/presentation/Device.h"

void ImageEx::TranslateLanguage() {
  std::size_t index = (Language == engine::Device::kChinese || Language == engine::Device::kChineseSimplified ||
                       Language == engine::Device::kChineseTraditional)
                          ? 1
                          : 0;
  // A list without a second sprite falls back to its first.
  if (index >= Images.size()) index = 0;
  if (!Images.empty()) sprite = Images[index];
  if (CanSetNativeSize) setNativeSize();
}
