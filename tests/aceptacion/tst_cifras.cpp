// Every output prints the same figure for every student and subject: the
// report card (its data and its printed text, course by course), the
// evaluation detail where it shows figures (a weighted subject kind by
// kind), the grade book (its data and its grid) and the export (the .xlsx
// read back and the .csv), on random schools: hundreds of students, several
// subjects and periods, decimals on and off, sums, averages and weighted
// kinds, both rules for a stored 0, marks beside the grades with both rules
// for "NP", grades stored as numbers and as texts with a point or a comma.
// Each figure is checked against a computation of the test's own, in
// whole tenths and exact fractions, rounded half up.
//
// The seed is new on each run and printed in every failure; TIZARO_SEMILLA
// runs a given one again.
#include "base/recursos.h"
#include "cuaderno/gridcuaderno.h"
#include "data/boletin.h"
#include "data/claves.h"
#include "data/cuaderno.h"
#include "data/datamodule.h"
#include "data/exportacion.h"
#include "data/ooestudiante.h"
#include "data/oomarca.h"
#include "data/ootipo.h"
#include "data/oovalores.h"
#include "libros/libro.h"
#include "reports/motorreporte.h"
#include "reports/repboletin1.h"
#include "reports/repevaluaciones.h"
#include "rutas_prueba.h"
#include "support/controles.h"
#include "support/fixture.h"
#include "support/principal_prueba.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidgetItem>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

// ---- The school, as the test keeps it --------------------------------------

enum class TContenido { Nada, SoloComentario, Cero, Nota, NP, EX, NotaConMarca };

struct TCeldaGen {
  TContenido Contenido = TContenido::Nada;
  int Decimas = 0; // the grade, in tenths
};

struct TTipoGen {
  qint32 Codigo = 0;
  QString Nombre;
  int Peso = 0; // a percentage
};

struct TTareaGen {
  qint32 Codigo = 0;
  qint32 CodTipo = 0; // 0: none
  int Peso = 1;       // inside its kind; stored NULL when 1 half the time
};

struct TAsignaturaGen {
  qint32 Codigo = 0;
  QString Nombre;
  std::vector<TTipoGen> Propios;
  std::vector<std::vector<TTareaGen>> Tareas; // per period, from 1
};

struct TEstudianteGen {
  qint32 Codigo = 0;
  QString Nombre; // as the report card names the student
  QString Lista;  // as lists name the student (the workbook, the .csv)
  bool Activo = true;
};

struct TCursoGen {
  qint32 Codigo = 0;
  std::vector<TAsignaturaGen> Asignaturas;
  std::vector<TEstudianteGen> Estudiantes;
};

struct TReglasGen {
  bool Decimales = false;
  bool Sumar = false;
  bool Ponderar = false;
  bool NPMinima = false;
  int Minima = 10; // tenths, as the settings keep them
  int Maxima = 100;
  int Aprobacion = 50;
};

// A non-negative fraction of tenths.
struct TFraccion {
  qint64 Num = 0;
  qint64 Den = 1;
};

// ---- The test's own computation ----------------------------------------------

// Half up to the precision shown: tenths with decimals, whole grades
// without.
qint64 Redondea(TFraccion f, bool decimales) {
  const qint64 unidad = decimales ? 1 : 10;
  return (2 * f.Num + unidad * f.Den) / (2 * unidad * f.Den);
}

QString Texto(qint64 redondeado, bool decimales) {
  if (!decimales)
    return QString::number(redondeado);
  return QStringLiteral("%1,%2").arg(redondeado / 10).arg(redondeado % 10);
}

struct TEsperada {
  std::optional<TFraccion> Valor;
  bool Ponderada = false;
  std::vector<std::optional<TFraccion>> Tipos; // the kinds' means, when weighted
};

struct TEscuela {
  TReglasGen Reglas;
  std::vector<TTipoGen> Generales;
  std::vector<TCursoGen> Cursos;
  int Periodos = 2;
  // The cell of (student, task).
  std::map<std::pair<qint32, qint32>, TCeldaGen> Celdas;

  const std::vector<TTipoGen> &TiposDe(const TAsignaturaGen &a) const {
    return a.Propios.empty() ? Generales : a.Propios;
  }

  // What a cell adds to a figure, in tenths; nothing when it does not count.
  std::optional<int> Contada(qint32 estudiante, qint32 tarea) const {
    const auto c = Celdas.find({estudiante, tarea});
    if (c == Celdas.end())
      return std::nullopt;
    switch (c->second.Contenido) {
    case TContenido::Nota:
    case TContenido::NotaConMarca:
      return c->second.Decimas;
    case TContenido::Cero:
      return Reglas.Minima == 0 ? std::optional<int>(0) : std::nullopt;
    case TContenido::NP:
      return Reglas.NPMinima ? std::optional<int>(Reglas.Minima) : std::nullopt;
    case TContenido::Nada:
    case TContenido::SoloComentario:
    case TContenido::EX:
      break;
    }
    return std::nullopt;
  }

  TEsperada Cifra(qint32 estudiante, const TAsignaturaGen &a, int periodo) const {
    TEsperada e;
    const std::vector<TTipoGen> &tipos = TiposDe(a);
    const std::vector<TTareaGen> &tareas = a.Tareas[std::size_t(periodo - 1)];
    e.Ponderada = Reglas.Ponderar && !tipos.empty();
    if (!e.Ponderada) {
      qint64 suma = 0;
      int cuantas = 0;
      for (const TTareaGen &t : tareas)
        if (const std::optional<int> v = Contada(estudiante, t.Codigo)) {
          suma += *v;
          ++cuantas;
        }
      if (cuantas > 0)
        e.Valor = Reglas.Sumar ? TFraccion{suma, 1} : TFraccion{suma, cuantas};
      return e;
    }
    // Per kind, the mean weighed by the tasks' weights; then the kinds with
    // grades, by their weights, over the sum of those weights.
    qint64 num = 0, den = 1, pesos = 0;
    for (const TTipoGen &tipo : tipos) {
      qint64 a_ = 0, b = 0;
      for (const TTareaGen &t : tareas)
        if (t.CodTipo == tipo.Codigo && t.Peso > 0)
          if (const std::optional<int> v = Contada(estudiante, t.Codigo)) {
            a_ += qint64(t.Peso) * *v;
            b += t.Peso;
          }
      if (b == 0) {
        e.Tipos.push_back(std::nullopt);
        continue;
      }
      e.Tipos.push_back(TFraccion{a_, b});
      // num/den + Peso × a_/b
      num = num * b + qint64(tipo.Peso) * a_ * den;
      den *= b;
      pesos += tipo.Peso;
    }
    if (pesos > 0)
      e.Valor = TFraccion{num, den * pesos};
    return e;
  }
};

// ---- Building the school in the file ------------------------------------------

class TGenerador {
public:
  TGenerador(QRandomGenerator &azar, TFixture &fx) : R(azar), Fx(fx) {}

  TEscuela Genera(const TReglasGen &reglas) {
    TEscuela esc;
    esc.Reglas = reglas;
    DMValores->SetNumero(TClave::Decimales, reglas.Decimales ? 1 : 0);
    DMValores->SetNumero(TClave::SumarNotas, reglas.Sumar ? 1 : 0);
    DMValores->SetNumero(TClave::Ponderar, reglas.Ponderar ? 1 : 0);
    DMValores->SetNumero(TClave::NoPresentado, reglas.NPMinima ? 1 : 0);
    DMValores->SetNumero(TClave::NotaMinima, reglas.Minima);
    DMValores->SetNumero(TClave::NotaMaxima, reglas.Maxima);
    DMValores->SetNumero(TClave::NotaAprobacion, reglas.Aprobacion);
    DMValores->SetNumero(TClave::Periodos, esc.Periodos);
    DMValores->SetNumero(TClave::Periodo, 1);
    // Kinds for every subject, some of the time; they make the program's
    // own tables in a file made elsewhere.
    if (R.bounded(3) > 0)
      esc.Generales = Tipos(0);
    TTransaccion transaccion(*DM);
    int estudiante = 0;
    for (int c = 0; c < 2; ++c) {
      TCursoGen curso;
      curso.Codigo = Inserta(QStringLiteral("INSERT INTO curso (Nombre, Orden, Activo) VALUES "
                                            "(?, ?, 'S')"),
                             {QStringLiteral("Curso %1").arg(c + 1), c});
      const int asignaturas = 2 + int(R.bounded(2));
      for (int a = 0; a < asignaturas; ++a) {
        TAsignaturaGen asignatura;
        asignatura.Nombre = QStringLiteral("Asignatura %1.%2").arg(c + 1).arg(a + 1);
        asignatura.Codigo =
            Inserta(QStringLiteral("INSERT INTO asignatura (CodCurso, Nombre, Orden, Activo) "
                                   "VALUES (?, ?, ?, 'S')"),
                    {curso.Codigo, asignatura.Nombre, a});
        if (R.bounded(2) == 0)
          asignatura.Propios = Tipos(asignatura.Codigo);
        curso.Asignaturas.push_back(asignatura);
      }
      const int estudiantes = 26 + int(R.bounded(8));
      for (int i = 0; i < estudiantes; ++i, ++estudiante) {
        TEstudianteGen e;
        const QString paterno =
            QStringLiteral("Apellido%1").arg(estudiante, 3, 10, QLatin1Char('0'));
        const QString nombres = QStringLiteral("Nombre%1").arg(estudiante, 3, 10, QLatin1Char('0'));
        e.Activo = R.bounded(20) > 0;
        e.Codigo = Inserta(QStringLiteral("INSERT INTO estudiante (Paterno, Materno, Nombres, "
                                          "Genero, Activo, CodCurso) VALUES (?, NULL, ?, 'F', "
                                          "?, ?)"),
                           {paterno, nombres, e.Activo ? "S" : "N", curso.Codigo});
        e.Nombre = DMEstudiante->GetNombre(e.Codigo);
        e.Lista = DMEstudiante->GetNombreLista(e.Codigo);
        curso.Estudiantes.push_back(e);
      }
      for (TAsignaturaGen &asignatura : curso.Asignaturas)
        for (int p = 1; p <= esc.Periodos; ++p)
          asignatura.Tareas.push_back(Tareas(asignatura, esc, p, curso));
      esc.Cursos.push_back(curso);
    }
    transaccion.Confirma();
    return esc;
  }

private:
  qint32 Inserta(const QString &sql, const QVariantList &valores) {
    Fx.Sql(sql, valores);
    return Fx.Dato(QStringLiteral("SELECT last_insert_rowid()")).toInt();
  }

  std::vector<TTipoGen> Tipos(qint32 asignatura) {
    static const char *const nombres[] = {"Exámenes", "Trabajos", "Actitud", "Cuaderno"};
    std::vector<TTipoGen> tipos;
    const int cuantos = 1 + int(R.bounded(3));
    for (int k = 0; k < cuantos; ++k) {
      TTipoGen t;
      t.Nombre = QString::fromUtf8(nombres[k]);
      t.Peso = 5 * (1 + int(R.bounded(12))); // 5 to 60
      t.Codigo = DMTipo->Insert(asignatura, t.Nombre, t.Peso);
      tipos.push_back(t);
    }
    return tipos;
  }

  // A grade of the scale, in tenths: whole ones without decimals, but now
  // and then one with tenths, as a file made elsewhere may hold.
  int Nota(const TReglasGen &r) {
    const int minima = std::max(r.Minima, 0);
    int decimas = minima + int(R.bounded(r.Maxima - minima + 1));
    if (!r.Decimales && R.bounded(8) > 0)
      decimas = decimas / 10 * 10;
    return std::max(decimas, minima == 0 ? 1 : minima);
  }

  // A grade as a file may store it: a number, or a text with a point or a
  // comma.
  QVariant Guardada(int decimas) {
    const QString texto = decimas % 10 == 0
                              ? QString::number(decimas / 10)
                              : QStringLiteral("%1.%2").arg(decimas / 10).arg(decimas % 10);
    switch (R.bounded(6)) {
    case 0:
      return texto;
    case 1:
      return QString(texto).replace(u'.', u',');
    default:
      return decimas / 10.0;
    }
  }

  std::vector<TTareaGen> Tareas(const TAsignaturaGen &a, TEscuela &esc, int periodo,
                                const TCursoGen &curso) {
    std::vector<TTareaGen> tareas;
    const std::vector<TTipoGen> &tipos = esc.TiposDe(a);
    const int cuantas = 2 + int(R.bounded(5));
    for (int t = 0; t < cuantas; ++t) {
      TTareaGen tarea;
      tarea.Codigo = Inserta(QStringLiteral("INSERT INTO tarea (CodAsignatura, Descripcion, "
                                            "FechaEntrega, Periodo, Estado) VALUES (?, ?, ?, "
                                            "?, 'E')"),
                             {a.Codigo, QStringLiteral("Actividad %1").arg(t + 1),
                              QDate(2026, 3 * periodo, 1 + int(R.bounded(28))), periodo});
      // A kind of the subject's mostly; now and then none, or another
      // subject's (neither counts); a weight of its own inside it.
      const quint32 dado = R.bounded(10);
      if (!tipos.empty() && dado < 8)
        tarea.CodTipo = tipos[R.bounded(quint32(tipos.size()))].Codigo;
      else if (dado == 8 && !esc.Generales.empty() && &tipos != &esc.Generales)
        tarea.CodTipo = esc.Generales.front().Codigo;
      if (tarea.CodTipo != 0) {
        tarea.Peso = R.bounded(4) == 0 ? int(R.bounded(4)) : 1; // 0 to 3
        const bool nula = tarea.Peso == 1 && R.bounded(2) == 0;
        DMTipo->SetTipoTarea(
            tarea.Codigo, {tarea.CodTipo, nula ? std::nullopt : std::optional<double>(tarea.Peso)});
      }
      for (const TEstudianteGen &e : curso.Estudiantes)
        Celda(esc, e.Codigo, tarea.Codigo);
      tareas.push_back(tarea);
    }
    return tareas;
  }

  void Celda(TEscuela &esc, qint32 estudiante, qint32 tarea) {
    TCeldaGen c;
    const quint32 dado = R.bounded(100);
    c.Contenido = dado < 12   ? TContenido::Nada
                  : dado < 16 ? TContenido::SoloComentario
                  : dado < 22 ? TContenido::Cero
                  : dado < 30 ? TContenido::NP
                  : dado < 36 ? TContenido::EX
                  : dado < 39 ? TContenido::NotaConMarca
                              : TContenido::Nota;
    const auto evaluacion = [&](const QVariant &nota, const QString &obs) {
      Fx.Sql(QStringLiteral("INSERT INTO evaluacion (CodEstudiante, CodTarea, Nota, Obs) VALUES "
                            "(?, ?, ?, ?)"),
             {estudiante, tarea, nota, obs});
    };
    const auto marca = [&](TMarca m) { DMMarca->SetMarca(tarea, estudiante, m); };
    switch (c.Contenido) {
    case TContenido::Nada:
      break;
    case TContenido::SoloComentario:
      evaluacion(QVariant(QMetaType(QMetaType::Double)), QStringLiteral("Comentario"));
      break;
    case TContenido::Cero:
      evaluacion(0.0, QString());
      break;
    case TContenido::NP:
    case TContenido::EX:
      // Beside nothing, a comment or a stored 0 (no grade while the minimum
      // is above 0); a real grade would win.
      if (R.bounded(3) == 0 && esc.Reglas.Minima > 0)
        evaluacion(0.0, QString());
      marca(c.Contenido == TContenido::NP ? TMarca::NoPresentado : TMarca::Exento);
      break;
    case TContenido::Nota:
    case TContenido::NotaConMarca:
      c.Decimas = Nota(esc.Reglas);
      evaluacion(Guardada(c.Decimas), QString());
      // A grade another program wrote over a mark: the grade counts.
      if (c.Contenido == TContenido::NotaConMarca)
        marca(R.bounded(2) == 0 ? TMarca::NoPresentado : TMarca::Exento);
      break;
    }
    esc.Celdas[{estudiante, tarea}] = c;
  }

  QRandomGenerator &R;
  TFixture &Fx;
};

// ---- Reading the outputs ------------------------------------------------------

// Receives the reports instead of the preview window: their text alone.
struct TTextos {
  QStringList Textos;
  TTextos() {
    FijaManejadorReporte([this](const TReporteListo &r) { Textos << r.Documento->toPlainText(); });
  }
  ~TTextos() { FijaManejadorReporte({}); }
};

QStringList Lineas(const QString &texto) {
  QStringList lineas;
  for (const QString &l : texto.split(u'\n'))
    lineas << l.trimmed();
  return lineas;
}

// The whole course's report of `dlg`, from the course of `estudiante`.
QStringList DelCurso(TfrmReporte &dlg, qint32 estudiante, int periodo) {
  TTextos textos;
  dlg.CodEstudiante = estudiante;
  Control<QSpinBox>(dlg, "ediPeriodo")->setValue(periodo);
  dlg.btnTodoCursoClick();
  return textos.Textos.size() == 1 ? Lineas(textos.Textos[0]) : QStringList();
}

// A number read back from the workbook, as its format shows it.
QString Mostrado(const TCelda &celda, bool decimales) {
  double valor = 0;
  if (celda.Tipo == TCelda::Vacia || !celda.ComoNumero(valor))
    return QString();
  const double unidades = valor * (decimales ? 10 : 1);
  return Texto(qint64(std::llround(unidades)), decimales) +
         (std::abs(unidades - std::round(unidades)) > 1e-6 ? QStringLiteral("?") : QString());
}

// The templates of the program, found as the program finds them.
struct TCarpetaPlantillas {
  QString anterior = QDir::currentPath();
  TCarpetaPlantillas() { QDir::setCurrent(QStringLiteral(TIZARO_DIR_FUENTES "/resources")); }
  ~TCarpetaPlantillas() { QDir::setCurrent(anterior); }
};

} // namespace

class TstCifras : public QObject {
  Q_OBJECT

  quint32 FSemilla = 0;
  int FComprobadas = 0;
  int FFallos = 0;
  QStringList FPrimeros;

  // One figure as an output printed it, against the test's own; the first
  // failures are kept to be shown with the seed.
  void Compara(const QString &salida, const QString &impreso, const QString &esperado,
               const QString &donde) {
    ++FComprobadas;
    if (impreso == esperado)
      return;
    if (++FFallos <= 12)
      FPrimeros << QStringLiteral("%1, %2: printed «%3», expected «%4»")
                       .arg(salida, donde, impreso, esperado);
  }

  void Comprueba(const TEscuela &esc) {
    const TReglasGen &r = esc.Reglas;
    const bool dec = r.Decimales;
    const auto texto = [&](const std::optional<TFraccion> &f) {
      return f ? Texto(Redondea(*f, dec), dec) : QString();
    };
    TfrmRepBoletin1 boletin;
    TfrmRepEvaluaciones detalle;
    boletin.show();
    detalle.show();
    TGridCuaderno grid;
    QTemporaryDir carpeta;
    for (const TCursoGen &curso : esc.Cursos) {
      const qint32 primero = curso.Estudiantes.front().Codigo;
      for (int p = 1; p <= esc.Periodos; ++p) {
        const QStringList tarjetas = DelCurso(boletin, primero, p);
        // The detail shows figures only for weighted subjects.
        const QStringList detalles = r.Ponderar ? DelCurso(detalle, primero, p) : QStringList();
        Compara(QStringLiteral("report cards"), QString::number(!tarjetas.isEmpty()), "1",
                QStringLiteral("printed"));
        Compara(QStringLiteral("details"), QString::number(!detalles.isEmpty()),
                QString::number(r.Ponderar), QStringLiteral("printed"));
        std::map<qint32, std::vector<TEsperada>> esperadas; // by student, per subject
        for (const TEstudianteGen &e : curso.Estudiantes)
          for (const TAsignaturaGen &a : curso.Asignaturas)
            esperadas[e.Codigo].push_back(esc.Cifra(e.Codigo, a, p));

        // The report card: its data, and its printed text, each student's
        // from the name on.
        for (const TEstudianteGen &e : curso.Estudiantes) {
          if (!e.Activo)
            continue;
          const QString quien = QStringLiteral("%1, period %2").arg(e.Nombre).arg(p);
          const TBoletin datos = TBoletin::Lee(e.Codigo, p);
          const qsizetype desde = tarjetas.indexOf(QStringLiteral("Estudiante: ") + e.Nombre);
          const qsizetype desdeDetalle =
              detalles.indexOf(QStringLiteral("Estudiante: ") + e.Nombre);
          std::vector<qint64> impresas;
          bool conSuma = false;
          for (std::size_t a = 0; a < curso.Asignaturas.size(); ++a) {
            const TAsignaturaGen &asignatura = curso.Asignaturas[a];
            const TEsperada &esperada = esperadas[e.Codigo][a];
            const QString donde = quien + QStringLiteral(", ") + asignatura.Nombre;
            const TCifra &cifra = datos.Asignaturas.at(a).Cifra;
            Compara(QStringLiteral("TBoletin"), datos.Reglas.Muestra(cifra.Valor),
                    texto(esperada.Valor), donde);
            const bool esSuma = r.Sumar && !esperada.Ponderada;
            conSuma = conSuma || esSuma;
            if (esperada.Valor)
              impresas.push_back(Redondea(*esperada.Valor, dec));
            // Printed: the figure (0 without grades) and the situation.
            const qsizetype fila = desde < 0 ? -1 : tarjetas.indexOf(asignatura.Nombre, desde);
            const QString situacion =
                !esperada.Valor                                                   ? stSinNotas
                : esSuma                                                          ? QString()
                : Redondea(*esperada.Valor, dec) * (dec ? 1 : 10) >= r.Aprobacion ? stAprobado
                                                                                  : stReprobado;
            Compara(QStringLiteral("report card"),
                    fila < 0 ? QStringLiteral("(missing)")
                             : tarjetas.value(fila + 1) + u'|' + tarjetas.value(fila + 2),
                    (esperada.Valor ? texto(esperada.Valor) : Texto(0, dec)) + u'|' + situacion,
                    donde);
            // The detail: a weighted subject's figure, kind by kind.
            if (esperada.Ponderada) {
              QStringList partes;
              const std::vector<TTipoGen> &tipos = esc.TiposDe(asignatura);
              for (std::size_t k = 0; k < tipos.size(); ++k)
                partes << (esperada.Tipos[k]
                               ? stDesgloseTipo.arg(tipos[k].Nombre, QString::number(tipos[k].Peso),
                                                    texto(esperada.Tipos[k]))
                               : stDesgloseTipoVacio.arg(tipos[k].Nombre,
                                                         QString::number(tipos[k].Peso)));
              const QString linea =
                  esperada.Valor
                      ? stDesgloseAsignatura.arg(asignatura.Nombre, texto(esperada.Valor),
                                                 partes.join(QStringLiteral("; ")))
                      : stDesgloseAsignaturaSinNotas.arg(asignatura.Nombre,
                                                         partes.join(QStringLiteral("; ")));
              const qsizetype hallada =
                  desdeDetalle < 0 ? -1 : detalles.indexOf(linea, desdeDetalle);
              const qsizetype siguiente = detalles.indexOf(
                  QRegularExpression(QStringLiteral("Estudiante: .*")), desdeDetalle + 1);
              Compara(QStringLiteral("detail"),
                      hallada >= 0 && (siguiente < 0 || hallada < siguiente)
                          ? QStringLiteral("found")
                          : QStringLiteral("missing: ") + linea,
                      QStringLiteral("found"), donde);
            }
          }
          // The general average, over the subjects' printed figures.
          QString promedio;
          if (!conSuma && !impresas.empty()) {
            const qint64 suma = std::accumulate(impresas.begin(), impresas.end(), qint64(0));
            const qint64 n = qint64(impresas.size());
            promedio = dec ? Texto(Redondea({suma, n}, true), true)
                           : Texto(Redondea({suma * 10, n}, false), false);
          }
          const qsizetype lineaPromedio =
              desde < 0 ? -1
                        : tarjetas.indexOf(
                              QRegularExpression(QStringLiteral("Promedio general: .*")), desde);
          const qsizetype siguiente =
              tarjetas.indexOf(QRegularExpression(QStringLiteral("Estudiante: .*")), desde + 1);
          const bool enLaSuya = lineaPromedio >= 0 && (siguiente < 0 || lineaPromedio < siguiente);
          Compara(QStringLiteral("general average"),
                  enLaSuya ? tarjetas[lineaPromedio].section(u' ', 2, 2) : QString(), promedio,
                  quien);
        }

        // The grade book of each subject: its data and its grid.
        for (std::size_t a = 0; a < curso.Asignaturas.size(); ++a) {
          const TAsignaturaGen &asignatura = curso.Asignaturas[a];
          const TCuaderno c = TCuaderno::Lee(curso.Codigo, asignatura.Codigo, p);
          grid.Llena(c);
          for (int i = 0; i < int(c.Estudiantes.size()); ++i) {
            const qint32 cod = c.Estudiantes[i].CodEstudiante;
            const TEsperada &esperada = esperadas[cod][a];
            const QString donde =
                QStringLiteral("%1, period %2, %3").arg(cod).arg(p).arg(asignatura.Nombre);
            const TCifra cifra = c.Cifra(i);
            Compara(QStringLiteral("TCuaderno"), c.MuestraCifra(cifra.Valor), texto(esperada.Valor),
                    donde);
            const QTableWidgetItem *celda = grid.item(i, grid.ColumnaCifra());
            Compara(QStringLiteral("grade book grid"), celda ? celda->text() : QStringLiteral("?"),
                    texto(esperada.Valor), donde);
            for (std::size_t k = 0; k < esperada.Tipos.size(); ++k) {
              const QTableWidgetItem *media = grid.item(i, grid.ColumnaTipo(int(k)));
              Compara(QStringLiteral("grade book kind"),
                      media ? media->text() : QStringLiteral("?"), texto(esperada.Tipos[k]), donde);
            }
          }
        }

        // The export: the workbook read back, its summary and each subject's
        // sheet, and the .csv.
        const TExportacion datos = TExportacion::Lee(curso.Codigo, p);
        const QString ruta =
            carpeta.filePath(QStringLiteral("%1-%2.xlsx").arg(curso.Codigo).arg(p));
        ::Exporta(datos, TFormatoExportacion::Xlsx, ruta);
        const auto resumen = AbreLibro(ruta, 0);
        std::vector<std::unique_ptr<TLibro>> hojas;
        for (std::size_t a = 0; a < curso.Asignaturas.size(); ++a)
          hojas.push_back(AbreLibro(ruta, int(a) + 1));
        const QStringList csv = QString::fromUtf8(TextoCsv(datos)).split(QStringLiteral("\r\n"));
        std::map<QString, QStringList> porNombre;
        for (const QString &linea : csv)
          porNombre[linea.section(u';', 0, 0)] = linea.split(u';');
        const int encabezado = FILA_ENCABEZADO_EXPORTACION;
        for (int e = 0; e < int(datos.Estudiantes().size()); ++e) {
          const TEstudianteCuaderno &estudiante = datos.Estudiantes()[e];
          for (std::size_t a = 0; a < curso.Asignaturas.size(); ++a) {
            const TEsperada &esperada = esperadas[estudiante.CodEstudiante][a];
            const QString donde = QStringLiteral("%1, period %2, %3")
                                      .arg(estudiante.Nombre)
                                      .arg(p)
                                      .arg(curso.Asignaturas[a].Nombre);
            Compara(QStringLiteral(".xlsx summary"),
                    Mostrado(resumen->Celda(encabezado + 1 + e, int(a) + 1), dec),
                    texto(esperada.Valor), donde);
            const int tareas = int(curso.Asignaturas[a].Tareas[std::size_t(p - 1)].size());
            Compara(QStringLiteral(".xlsx subject sheet"),
                    Mostrado(hojas[a]->Celda(encabezado + 1 + e, tareas + 1), dec),
                    texto(esperada.Valor), donde);
            for (std::size_t k = 0; k < esperada.Tipos.size(); ++k)
              Compara(QStringLiteral(".xlsx kind"),
                      Mostrado(hojas[a]->Celda(encabezado + 1 + e, tareas + 2 + int(k)), dec),
                      texto(esperada.Tipos[k]), donde);
            const QStringList &campos = porNombre[estudiante.Nombre];
            Compara(QStringLiteral(".csv"), campos.value(int(a) + 1, QStringLiteral("(missing)")),
                    texto(esperada.Valor), donde);
          }
        }
      }
    }
  }

private slots:
  void initTestCase() {
    bool dada = false;
    FSemilla = qEnvironmentVariableIntValue("TIZARO_SEMILLA", &dada);
    if (!dada)
      FSemilla = QRandomGenerator::global()->generate();
    qInfo("seed %u (TIZARO_SEMILLA=%u runs it again)", FSemilla, FSemilla);
  }

  // Each row a school of its own, of random content, on the file the row
  // names: the rules cover decimals on and off, sums, averages and weights
  // (where a subject has kinds), both rules for a stored 0 and for "NP".
  void MismasCifras_data() {
    QTest::addColumn<bool>("decimales");
    QTest::addColumn<bool>("sumar");
    QTest::addColumn<bool>("ponderar");
    QTest::addColumn<bool>("npMinima");
    QTest::addColumn<int>("minima");
    QTest::addColumn<bool>("ajena");
    QTest::newRow("average, decimals, minimum 1") << true << false << false << false << 10 << false;
    QTest::newRow("sum, whole grades, minimum 0, NP as the minimum")
        << false << true << false << true << 0 << true;
    QTest::newRow("weighted, decimals, minimum 1, NP as the minimum")
        << true << false << true << true << 10 << true;
    QTest::newRow("weighted among sums, whole grades, minimum 0")
        << false << true << true << false << 0 << false;
  }
  void MismasCifras() {
    QFETCH(bool, decimales);
    QFETCH(bool, sumar);
    QFETCH(bool, ponderar);
    QFETCH(bool, npMinima);
    QFETCH(int, minima);
    QFETCH(bool, ajena);
    const TFixtureDatos::TOrigen origen = TFixtureDatos::Origen;
    TFixtureDatos::Origen = ajena ? TFixtureDatos::Ajena : TFixtureDatos::Plantilla;
    TFixture fx;
    TFixtureDatos::Origen = origen;
    const TCarpetaPlantillas plantillas;
    QRandomGenerator azar(FSemilla + quint32(QTest::currentDataTag()[0]) * 7919u +
                          quint32(qstrlen(QTest::currentDataTag())));
    TReglasGen reglas;
    reglas.Decimales = decimales;
    reglas.Sumar = sumar;
    reglas.Ponderar = ponderar;
    reglas.NPMinima = npMinima;
    reglas.Minima = minima;
    reglas.Maxima = sumar ? 1000 : 100;
    reglas.Aprobacion = sumar ? 510 : 50;
    TGenerador generador(azar, fx);
    const TEscuela escuela = generador.Genera(reglas);
    FComprobadas = 0;
    FFallos = 0;
    FPrimeros.clear();
    Comprueba(escuela);
    QVERIFY2(fx.Grabadora.Textos().isEmpty(), qPrintable(fx.Grabadora.Textos().join('|')));
    QVERIFY(FComprobadas > 1000);
    QVERIFY2(FFallos == 0, qPrintable(QStringLiteral("seed %1: %2 of %3 figures differ:\n")
                                          .arg(FSemilla)
                                          .arg(FFallos)
                                          .arg(FComprobadas) +
                                      FPrimeros.join(u'\n')));
  }
};

TIZARO_PRUEBA_MAIN(TstCifras)
#include "tst_cifras.moc"
