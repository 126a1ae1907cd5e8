#pragma once

#include <QMainWindow>
#include <QStyle>

class QLabel;
class QAction;
class QToolButton;

// The main window: menu, tool bar, the three identification lines of the
// open database and the status line naming its file.
class TfrmPrincipal : public QMainWindow {
  Q_OBJECT

public:
  TfrmPrincipal();

  // Start-up, run once when the window is first shown. Returns false when
  // the database could not be opened; the program then ends.
  bool Inicia();
  void SetVarsGlobales();
  void SetConfiguraciones();
  void SetLineasIdentificacion();
  void ConfigPorDefecto();
  // The check of the open file's pages found it damaged, after the window
  // showed it: the status line says it is read-only, and the teacher is
  // told `aviso`.
  void BDDanada(const QString &aviso);

  void SalirClick();
  void Cursos1Click();
  void Asignaturas1Click();
  void MenuItem5Click();
  void TiposActividad1Click();
  void NuevoAlumnoClick();
  void ModificacionConsultaDatosAlumnoClick();
  void NuevaActividadClick();
  void ModificacionConsultaActividadClick();
  void RevisionTareas1Click();
  void CuadernoNotas1Click();
  void CuadernoAnual1Click();
  void ExportarCalificaciones1Click();
  void NuevoAnioEscolar1Click();
  void AnotacionEnHistorial1Click();
  void ModificacionAnotacion1Click();
  void ConfiguracionClick();
  void ReglasAnio1Click();
  void NivelesCualitativos1Click();
  void BoletinCalificaciones1Click();
  void DetalleEvaluaciones1Click();
  void ReporteHistorial1Click();
  void BoletinAnual1Click();
  void ActaEvaluacion1Click();
  void Contenido1Click();
  void Importacion1Click();
  void AbrirClick();
  void NuevoClick();
  void BackupClick();
  void RestauraClick();
  void AcercaDeClick();

protected:
  void showEvent(QShowEvent *event) override;

private:
  using Manejador = void (TfrmPrincipal::*)();
  void CreaMenu();
  void CreaBarra();
  void CreaPanel();
  QIcon Icono(QStyle::StandardPixmap imagen) const;
  // Listens to what the data module learns of the open file later.
  void EscuchaBD();
  void MuestraEstado();

  QLabel *lblId1;
  QLabel *lblId2;
  QLabel *lblId3;
  QLabel *lblEstado;
  bool FMostrada = false;
  QMetaObject::Connection FEscuchaBD;
};

extern TfrmPrincipal *frmPrincipal;
