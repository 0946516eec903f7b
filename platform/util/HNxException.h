#pragma once

#include "platform/util/HNxResult.h"

#include <exception>

/// An error that ends an operation. Unlike an HNxResult it is reported to nobody but whoever catches it.
class KQ_API HNxException : public std::exception
{
public:
    /// The detail only adds to what().
    explicit HNxException(const HNxError& error, std::string_view detail = {});

    [[noreturn]] static void Throw(const HNxError& error);

    const HNxError& Error() const { return m_error; }
    uint32_t Code() const { return m_error.code; }
    std::string_view Source() const { return m_error.source; }
    int32_t Line() const { return m_error.line; }
    const char* what() const noexcept override { return m_description.c_str(); }

private:
    HNxError m_error;
    std::string m_description;
};
