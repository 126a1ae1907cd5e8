/*
 * Turns a course's calculated year into its printed record and writes that as a spreadsheet.
 * TActa::De flattens the year into rows of ready-made texts, rounded values and flags; LibroActa
 * lays those out on one sheet without calculating grades again; GuardaActaXlsx writes the sheet
 * and turns write failures into ErrorBD. Students and subjects are matched by position throughout,
 * so the order set in De must be kept up to the last cell.
 */
#include "data/acta.h"

#include "base/provisional.h"
#include "base/recursos.h"
#include "base/reloj.h"
#include "base/utiles.h"
#include "data/claves.h"
#include "data/destino.h"
#include "data/oovalores.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

// With three periods and the weights 2 and 1.5, the weighted text lists "2, 1,5, 1": the decimal
// comma is the Spanish locale's and the last 1 is the default. Weights beyond the number of
// periods are left out.
QString TextoCalculoAnual(const TReglasAnio &anio) {
  switch (anio.Combinacion) {
  case TCombinacionAnual::Media:
    return stCalculoMedia;
  case TCombinacionAnual::Ponderada: {
    // One weight per period; a period without one weighs 1.
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QStringList pesos;
    for (int p = 0; p < anio.Periodos; ++p)
      pesos << espanol.toString(p < int(anio.PesosPeriodos.size()) ? anio.PesosPeriodos[p] : 1.0);
    return stCalculoPonderada.arg(pesos.join(QStringLiteral(", ")));
  }
  case TCombinacionAnual::Continua:
    return stCalculoContinua;
  case TCombinacionAnual::UltimoPeriodo:
    return stCalculoUltimo;
  }
  return QString();
}

namespace {

// A final grade as the record prints it: as everywhere, but with the
// level's abbreviation in place of its word ("NT (7)"), as records do, so
// that a dozen subjects fit across a sheet.
QString MuestraActa(double final, const TReglasCifra &reglas, const TReglasAnio &anio) {
  // A copy of the rules with the level switched off makes MuestraAnual give the bare figure.
  TReglasAnio soloCifra = anio;
  soloCifra.ConCualitativa = false;
  const QString cifra = MuestraAnual(final, reglas, soloCifra);
  // The level is looked up for the rounded grade, so that it agrees with the figure printed: if
  // the rule takes 6.96 to 7, the level is that of 7.
  const TNivelCualitativo *nivel =
      anio.ConCualitativa ? anio.Nivel(anio.RedondeaAnio(final, reglas.Escala)) : nullptr;
  if (!nivel)
    return cifra;
  return stNotaAbreviada.arg(nivel->Abreviatura.isEmpty() ? nivel->Nombre : nivel->Abreviatura,
                             cifra);
}

} // namespace

// A level without an abbreviation is left out, since MuestraActa prints its full name and it needs
// no key.
QString LeyendaNiveles(const TReglasAnio &anio) {
  if (!anio.ConCualitativa)
    return QString();
  QStringList niveles;
  for (const TNivelCualitativo &n : anio.Niveles)
    if (!n.Abreviatura.isEmpty())
      niveles << stNivelAbreviado.arg(n.Abreviatura, n.Nombre);
  return niveles.join(QStringLiteral(", "));
}

TActa TActa::De(const TAnioCurso &curso) {
  TActa acta;
  acta.CodCurso = curso.CodCurso;
  acta.Curso = curso.Curso;
  acta.Reglas = curso.Reglas;
  acta.Anio = curso.Anio;
  acta.Lineas =
      QStringList{DMValores->GetTexto(TClave::Linea1), DMValores->GetTexto(TClave::Linea2),
                  DMValores->GetTexto(TClave::Linea3)};
  for (const TAnioAsignatura &a : curso.Asignaturas)
    acta.Asignaturas << a.Nombre;
  // Position `e` stands for the same student in the course's list and in every subject's, which
  // holds because LeeCurso reads all the subjects with one list.
  for (int e = 0; e < curso.Estudiantes.size(); ++e) {
    TEstudianteActa estudiante;
    estudiante.CodEstudiante = curso.Estudiantes.at(e).Codigo;
    estudiante.Nombre = curso.Estudiantes.at(e).Nombre;
    for (const TAnioAsignatura &a : curso.Asignaturas) {
      const TFinalAnual &f = a.Estudiantes.at(std::size_t(e)).Final;
      TNotaActa nota;
      nota.Manual = f.Manual.has_value();
      // Without a final grade the text stays empty, the value unset and the subject unmarked, but
      // the cell keeps its place so that the columns line up.
      if (const std::optional<double> final = f.Final()) {
        nota.Texto = MuestraActa(*final, curso.Reglas, curso.Anio) +
                     (nota.Manual ? stSignoNotaManual : QString());
        nota.Valor = curso.Anio.RedondeaAnio(*final, curso.Reglas.Escala);
        nota.Reprobada = ReprobadaAnio(f, curso.Reglas, curso.Anio);
      }
      estudiante.Notas.push_back(nota);
    }
    // Counted with the same ReprobadaAnio test that marks the cells.
    estudiante.Reprobadas = curso.Reprobadas(e);
    acta.Estudiantes.push_back(estudiante);
  }
  return acta;
}

bool TActa::ConManual() const {
  return std::any_of(Estudiantes.begin(), Estudiantes.end(), [](const TEstudianteActa &e) {
    return std::any_of(e.Notas.begin(), e.Notas.end(), [](const TNotaActa &n) { return n.Manual; });
  });
}

int TActa::Decimales() const { return Anio.Decimales(Anio.RedondeoAnio, Reglas.Escala); }

QString TActa::NotaAprobacion() const { return Reglas.Muestra(Reglas.Escala.Aprobacion); }

namespace {

// A column as wide as its longest text, within reason.
int Ancho(qsizetype caracteres, int minimo, int maximo) {
  // Two characters of margin, then the limits: with 14 and 40, a name of 30 gives 32, one of 5
  // gives 14 and one of 60 gives 40.
  return std::clamp(int(caracteres) + 2, minimo, maximo);
}

TCeldaLibro Encabezado(const QString &texto) {
  TCeldaLibro c = TCeldaLibro::DeTexto(texto, true);
  c.Borde = true;
  c.Ajusta = true;
  c.Sombreada = true;
  return c;
}

TCeldaLibro Nota(const TNotaActa &nota, const TActa &acta) {
  TCeldaLibro c;
  // A number cell cannot carry the hand-set sign in its value, so it goes in as a suffix. In the
  // text branch `Texto` already holds it. With no grade the cell is blank but still bordered.
  if (nota.Valor && !acta.Anio.ConCualitativa) {
    c = TCeldaLibro::DeNumero(*nota.Valor, acta.Decimales());
    if (nota.Manual)
      c.Sufijo = stSignoNotaManual;
  } else if (!nota.Texto.isEmpty()) {
    c = TCeldaLibro::DeTexto(nota.Texto);
  }
  c.Borde = true;
  c.Negrita = c.Sombreada = nota.Reprobada;
  return c;
}

} // namespace

QList<THojaLibro> LibroActa(const TActa &acta) {
  THojaLibro hoja;
  hoja.Nombre = stHojaActa;
  const auto linea = [&hoja](const QString &texto, bool negrita = false) {
    hoja.Filas.append({TCeldaLibro::DeTexto(texto, negrita)});
  };
  for (int i = 0; i < acta.Lineas.size(); ++i)
    if (!acta.Lineas.at(i).isEmpty())
      linea(acta.Lineas.at(i), i == 0);
  linea(stActaTitulo, true);
  linea(stActaCurso.arg(acta.Curso).arg(acta.Estudiantes.size()));
  linea(stActaReglas.arg(acta.NotaAprobacion(), TextoCalculoAnual(acta.Anio)));
  hoja.Filas.append(QList<TCeldaLibro>());

  // The header's position, counted from 0, depends on how many identification lines were written.
  // Two of them, the three title lines and the blank row make 6, so FilaFija becomes 7.
  const int encabezado = int(hoja.Filas.size());
  QList<TCeldaLibro> fila{Encabezado(stColumnaNumero), Encabezado(stColumnaEstudiante)};
  qsizetype nombre = stColumnaEstudiante.size();
  for (const TEstudianteActa &e : acta.Estudiantes)
    nombre = std::max(nombre, e.Nombre.size());
  hoja.Anchos = {5, Ancho(nombre, 14, 40)};
  for (const QString &asignatura : acta.Asignaturas) {
    fila << Encabezado(asignatura);
    // Half the name's length, because header cells wrap: a subject of 20 characters gets 10 + 2 =
    // 12. One width must be added for each header cell, in the same order.
    hoja.Anchos << Ancho(asignatura.size() / 2, acta.Anio.ConCualitativa ? 10 : 9, 14);
  }
  fila << Encabezado(stColumnaReprobadas);
  hoja.Anchos << 11;
  hoja.Filas.append(fila);
  for (std::size_t e = 0; e < acta.Estudiantes.size(); ++e) {
    const TEstudianteActa &estudiante = acta.Estudiantes[e];
    TCeldaLibro numero = TCeldaLibro::DeNumero(double(e + 1));
    numero.Borde = true;
    TCeldaLibro nombreCelda = TCeldaLibro::DeTexto(estudiante.Nombre);
    nombreCelda.Borde = true;
    fila = {numero, nombreCelda};
    for (const TNotaActa &nota : estudiante.Notas)
      fila << Nota(nota, acta);
    TCeldaLibro reprobadas = TCeldaLibro::DeNumero(estudiante.Reprobadas);
    reprobadas.Borde = true;
    fila << reprobadas;
    hoja.Filas.append(fila);
  }
  // The header row and the students' names stay in sight, and the header
  // is printed again on every page.
  hoja.FilaFija = encabezado + 1;
  hoja.ColumnaFija = 2;
  hoja.FilaRepetida = encabezado;
  hoja.Horizontal = acta.Asignaturas.size() > 5;
  hoja.UnaPaginaDeAncho = true;

  // The rows from here on come after the table, so they do not move the header position kept
  // above.
  hoja.Filas.append(QList<TCeldaLibro>());
  if (const QString niveles = LeyendaNiveles(acta.Anio); !niveles.isEmpty())
    linea(niveles);
  if (acta.ConManual())
    linea(stLeyendaNotaManual);
  linea(stLeyendaActaReprobadas);
  linea(stActaEmision.arg(FechaLiteral(Hoy(), 4)));
  hoja.Filas.append(QList<TCeldaLibro>());
  hoja.Filas.append(QList<TCeldaLibro>());
  linea(QStringLiteral("______________________________"));
  linea(stFirmaDocente);
  hoja.Filas.append(QList<TCeldaLibro>());
  hoja.Filas.append(QList<TCeldaLibro>());
  linea(QStringLiteral("______________________________"));
  linea(stFirmaDireccion);
  return {hoja};
}

void GuardaActaXlsx(const TActa &acta, const QString &destino) {
  const QString carpeta = QFileInfo(destino).absolutePath();
  // Checked apart so that a missing folder gets its own message. This and CompruebaDestino stay
  // outside the try, so what they throw reaches the caller unchanged.
  if (!QFileInfo(carpeta).isDir())
    throw ErrorBD(stCarpetaNoExiste.arg(QDir::toNativeSeparators(carpeta)));
  CompruebaDestino(destino);
  try {
    EscribeLibroXlsx(LibroActa(acta), destino);
  } catch (const ErrorEscritura &e) {
    throw ErrorBD(MensajeEscritura(stActaNoGuardada.arg(QDir::toNativeSeparators(destino)), e),
                  e.Detalle());
  }
}
