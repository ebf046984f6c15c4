// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// ZWIKKO_ADDRESS_SANITIZER is defined in a build under AddressSanitizer,
// which reserves terabytes of address space and allocates on its own.
#if defined(__SANITIZE_ADDRESS__)
#define ZWIKKO_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZWIKKO_ADDRESS_SANITIZER
#endif
#endif
