#include "data/datamodule_interno.h"

#include "base/recursos.h"

#include <QMetaObject>
#include <QSqlDatabase>

#include <atomic>
#include <mutex>
#include <system_error>

#include <sqlite3.h>

using namespace DMInterno;

// Every page of a file AbreBD opened is read on a thread and a connection of
// its own: reading a school's decade takes a third of a second, which the
// window does not wait for. No change reaches the file before the answer
// (TDM::EsperaRevision), and the answer is taken in on the thread that owns
// the program's connection, once: by the first change that waits for it, or
// by the event loop when it comes back by itself.

struct TDM::TRevisionPaginas {
  TDM *Dueno = nullptr;
  QString Ruta;
  TApertura Apertura; // the program's connection's own
  std::function<void()> Paso;
  // Set on the program's thread to stop the check: its answer is for a
  // file no longer open.
  std::atomic<bool> Parar{false};
  // The check's connection while it is open, for sqlite3_interrupt.
  std::mutex Cerrojo;
  sqlite3 *Manejador = nullptr;
  // Written by the thread, read once it has ended.
  enum class TRespuesta { Sana, Danada, SinRevisar, Parada };
  TRespuesta Respuesta = TRespuesta::SinRevisar;
};

namespace {

// How many steps of the engine between two looks at whether to stop.
constexpr int PASOS = 1000;

} // namespace

void TDM::RevisaPaginas(const std::shared_ptr<TRevisionPaginas> &revision) {
  using TRespuesta = TRevisionPaginas::TRespuesta;
  // Between steps of the engine: the test's pace, and whether to stop.
  const auto sigue = [](void *datos) -> int {
    auto *r = static_cast<TRevisionPaginas *>(datos);
    if (r->Paso) {
      try {
        r->Paso();
      } catch (...) {
      }
    }
    return r->Parar.load() ? 1 : 0;
  };
  TRespuesta respuesta = TRespuesta::SinRevisar;
  TSesion sesion;
  try {
    // Set as the program's connection is, before its first statement.
    Abre(revision->Ruta, revision->Apertura, sesion, QStringLiteral("revision-"));
    // What lies beside the file is the program's connection's to tidy, after
    // this one has closed.
    sesion.VigilaAuxiliares = false;
    const QSqlDatabase bd = QSqlDatabase::database(sesion.Conexion, false);
    sqlite3 *manejador = Manejador(bd);
    {
      const std::lock_guard<std::mutex> cerrojo(revision->Cerrojo);
      revision->Manejador = manejador;
    }
    if (manejador)
      sqlite3_progress_handler(manejador, PASOS, sigue, revision.get());
    // An interrupt asked for before the statement starts would be lost:
    // looked at once more.
    if (sigue(revision.get()) == 0) {
      const QString danos = FallaPaginas(bd, {});
      respuesta = danos.isEmpty() ? TRespuesta::Sana : TRespuesta::Danada;
    }
  } catch (const ErrorBD &) {
    // Busy, or it could not be opened: the next change checks it again.
  }
  {
    const std::lock_guard<std::mutex> cerrojo(revision->Cerrojo);
    revision->Manejador = nullptr;
  }
  Cierra(sesion, true);
  // What a stopped check read is no answer (an interrupted read is no
  // damage).
  revision->Respuesta = revision->Parar.load() ? TRespuesta::Parada : respuesta;
  if (revision->Parar.load())
    return;
  // The TDM joins this thread before its notices' object goes, so it is
  // there to post to.
  TDM *dm = revision->Dueno;
  QMetaObject::invokeMethod(
      dm->FAvisosRevision.get(),
      [dm, revision] {
        if (dm->FRevision == revision)
          dm->TomaRevision(true);
      },
      Qt::QueuedConnection);
}

void TDM::IniciaRevision() {
  ParaRevision(); // one check at a time
  auto revision = std::make_shared<TRevisionPaginas>();
  revision->Dueno = this;
  revision->Ruta = FSesion.Ruta;
  revision->Apertura = FSesion.Apertura;
  revision->Paso = FPasoRevision;
  FRevision = revision;
  try {
    FHilo = std::thread(&TDM::RevisaPaginas, revision);
  } catch (const std::system_error &) {
    // No thread to be had: the first change checks the pages itself.
    FRevision.reset();
    FPaginasSinRevisar = true;
  }
}

void TDM::ParaRevision() {
  if (FRevision) {
    FRevision->Parar = true;
    const std::lock_guard<std::mutex> cerrojo(FRevision->Cerrojo);
    if (FRevision->Manejador)
      sqlite3_interrupt(FRevision->Manejador);
  }
  if (FHilo.joinable())
    FHilo.join();
  FRevision.reset();
}

void TDM::TomaRevision(bool porSiSola) {
  if (FHilo.joinable())
    FHilo.join();
  const std::shared_ptr<TRevisionPaginas> revision = std::move(FRevision);
  if (!revision)
    return;
  switch (revision->Respuesta) {
  case TRevisionPaginas::TRespuesta::Sana:
  case TRevisionPaginas::TRespuesta::Parada:
    return;
  case TRevisionPaginas::TRespuesta::SinRevisar:
    FPaginasSinRevisar = true;
    return;
  case TRevisionPaginas::TRespuesta::Danada:
    MarcaDanada(porSiSola);
    return;
  }
}

void TDM::EsperaRevision() {
  if (FRevision)
    TomaRevision(false);
  if (!FPaginasSinRevisar || !Abierta())
    return;
  // Throws when the file is still busy: the change waiting fails as busy.
  const QString danos = FallaPaginas(Conexion(), {});
  FPaginasSinRevisar = false;
  if (!danos.isEmpty())
    MarcaDanada(false);
}

void TDM::MarcaDanada(bool ahora) {
  QString aviso =
      stBDDanada + QStringLiteral("\n\n") + FRuta + QStringLiteral("\n\n") + stAbiertaSoloLectura;
  QString fallo;
  QString detalle;
  // Opened again the way a damaged file is opened: for reading only, and
  // closed without writing what waits in its log into it.
  if (!FSesion.SoloLectura) {
    FPreparadas.clear();
    Cierra(FSesion, true);
    TEstadoArchivo estado = EstadoArchivo(FRuta);
    estado.ArchivoEscribible = false;
    try {
      Abre(FRuta, DecideApertura(FRuta, estado, FEsperaMs), FSesion);
    } catch (const ErrorBD &e) {
      fallo = QString::fromUtf8(e.what());
      detalle = e.Detalle();
      aviso += QStringLiteral("\n\n") + fallo;
    }
  }
  FSesion.Motivo = stBDDanada;
  if (ahora) {
    emit FAvisosRevision->Danada(aviso);
  } else {
    // Told from the event loop, not in the middle of the change that
    // waited; never for a file opened after this one.
    const quint64 sesion = FNumSesion;
    QMetaObject::invokeMethod(
        FAvisosRevision.get(),
        [this, sesion, aviso] {
          if (sesion == FNumSesion)
            emit FAvisosRevision->Danada(aviso);
        },
        Qt::QueuedConnection);
  }
  if (!fallo.isEmpty() && !ahora)
    throw ErrorBD(fallo, detalle);
}
