// The check that a block of bytes holds a Windows metafile, raising the platform's error
// with the metafile text.
//
// Nothing in the program calls this: it is here so that the platform's replaceable texts
// it raises have a user; only the tests call it.
#ifndef OKNO_PLATFORM_CHECKS_METAFILE_CHECK_H
#define OKNO_PLATFORM_CHECKS_METAFILE_CHECK_H

#include <cstddef>

#include "platform/texts/platform_errors.h"

// Raises EInvalidGraphic with SInvalidMetafile unless the Size bytes at Data begin with a
// Windows metafile header: a placeable metafile's key, or an enhanced metafile's header
// record with its signature.
void CheckMetafile(const void* Data, std::size_t Size);

#endif  // OKNO_PLATFORM_CHECKS_METAFILE_CHECK_H
