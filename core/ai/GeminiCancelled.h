#pragma once

#include <exception>

// Thrown when the caller cancelled a Gemini request. It is not a GeminiError: a
// cancelled question is not a failure to show, and no further try follows it.
class GeminiCancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "The request was cancelled."; }
};
