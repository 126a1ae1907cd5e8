// tizaro-leexls: reads the first sheet of an .xls workbook for Tizaro, in a
// process of its own, so that nothing FreeXL does with a hostile file can
// take the program or its memory down.
//
//   tizaro-leexls BYTES FILE
//
// BYTES is the address space the process may take (setrlimit RLIMIT_AS),
// set before anything of FILE is read. The sheet goes to the standard
// output in the format of libros/salidaxls.h; the status is 0 when that
// was written whole, 2 for wrong arguments, 3 when the limit could not be
// set and 4 when the output could not be written. Tizaro gives it a time
// limit of its own and ends it when it runs past it.
#include "libros/leexls/lecturaxls.h"

#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

// AddressSanitizer reserves terabytes of address space for itself: a build
// with it runs without the memory limit.
#if defined(__SANITIZE_ADDRESS__)
#define TIZARO_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIZARO_CON_ASAN 1
#endif
#endif

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BYTES FILE\n", argv[0]);
    return 2;
  }
  char *fin = nullptr;
  errno = 0;
  const long long limite = std::strtoll(argv[1], &fin, 10);
  if (errno != 0 || fin == argv[1] || *fin != '\0' || limite <= 0) {
    std::fprintf(stderr, "%s: not a number of bytes: %s\n", argv[0], argv[1]);
    return 2;
  }
  // A crash leaves no core file behind, in the teacher's folder or anywhere.
  const rlimit sinVolcado{0, 0};
  setrlimit(RLIMIT_CORE, &sinVolcado);
#ifndef TIZARO_CON_ASAN
  const rlimit memoria{rlim_t(limite), rlim_t(limite)};
  if (setrlimit(RLIMIT_AS, &memoria) != 0) {
    std::perror("setrlimit");
    return 3;
  }
#endif

  bool escrito = true;
  LeeHojaXls(QByteArray(argv[2]), [&](const QByteArray &pieza) {
    escrito = escrito && std::fwrite(pieza.constData(), 1, size_t(pieza.size()), stdout) ==
                             size_t(pieza.size());
  });
  return escrito && std::fflush(stdout) == 0 ? 0 : 4;
}
