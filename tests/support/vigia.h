#pragma once

// What happens to the names of one folder, as the kernel tells it (inotify):
// whether a name was ever missing while a file was put in its place. A
// rename over a file is one "llega"; removing it first, or moving it away,
// shows as "borrado" or "sale" before.

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

class TVigia {
public:
  explicit TVigia(const QString &carpeta) : FDescriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    FActivo = FDescriptor >= 0 &&
              inotify_add_watch(FDescriptor, QFile::encodeName(carpeta).constData(),
                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) >= 0;
  }
  ~TVigia() {
    if (FDescriptor >= 0)
      ::close(FDescriptor);
  }
  TVigia(const TVigia &) = delete;
  TVigia &operator=(const TVigia &) = delete;

  bool Activo() const { return FActivo; }

  // What happened to `nombre` since the watch began, in order: "creado",
  // "borrado", "sale" (renamed away), "llega" (renamed onto it).
  QStringList Sucesos(const QString &nombre) {
    Lee();
    QStringList sucesos;
    for (const auto &[n, mascara] : std::as_const(FSucesos))
      if (n == nombre)
        sucesos << (mascara & IN_CREATE       ? QStringLiteral("creado")
                    : mascara & IN_DELETE     ? QStringLiteral("borrado")
                    : mascara & IN_MOVED_FROM ? QStringLiteral("sale")
                                              : QStringLiteral("llega"));
    return sucesos;
  }

private:
  void Lee() {
    alignas(inotify_event) char bufer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(FDescriptor, bufer, sizeof bufer);
      if (n <= 0)
        return;
      for (ssize_t i = 0; i < n;) {
        const auto *e = reinterpret_cast<const inotify_event *>(bufer + i);
        if (e->len > 0)
          FSucesos.append({QFile::decodeName(e->name), e->mask});
        i += ssize_t(sizeof(inotify_event) + e->len);
      }
    }
  }

  int FDescriptor;
  bool FActivo = false;
  QList<QPair<QString, quint32>> FSucesos;
};
