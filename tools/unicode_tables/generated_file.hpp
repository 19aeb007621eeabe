// The main of a program that writes one generated source file, named by its one argument.
#pragma once

#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

/// Writes what `make` returns to the file argv[1]; `program` names the tool in its messages.
/// The text is made whole before the file is opened, so that a failure leaves no half-written
/// table. Returns the program's exit status.
inline int write_generated_file(int argc, char** argv, const char* program, std::string (*make)()) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", program);
    return 2;
  }
  try {
    const std::string text = make();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: %s\n", program, failure.what());
    return 1;
  }
  return 0;
}
