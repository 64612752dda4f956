// The errors the platform raises with its replaceable texts (see res_strings.h) as their
// messages.
#ifndef OKNO_PLATFORM_TEXTS_PLATFORM_ERRORS_H
#define OKNO_PLATFORM_TEXTS_PLATFORM_ERRORS_H

#include <stdexcept>

// A graphic could not be loaded or converted.
class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An operation is not allowed in the object's current state.
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An index lies outside a list.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

#endif  // OKNO_PLATFORM_TEXTS_PLATFORM_ERRORS_H
