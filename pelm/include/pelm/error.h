#pragma once

#include <stdexcept>
#include <string>

namespace pelm {

// The store's own error: misuse and structural damage. what() gives the text
// form "PelmError: <message>".
class PelmError : public std::exception {
 public:
  explicit PelmError(std::string message)
      : message_(std::move(message)), text_("PelmError: " + message_) {}

  const std::string& message() const noexcept { return message_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string message_;
  std::string text_;
};

// A text payload that is not valid UTF-8, or a big integer text that is not
// a decimal integer.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A key that is neither an integer nor a text.
class TypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Short reads raise std::out_of_range("Not enough bytes available."); bad keys
// and pads raise std::invalid_argument.
inline constexpr const char* kNotEnoughBytes = "Not enough bytes available.";

}  // namespace pelm
