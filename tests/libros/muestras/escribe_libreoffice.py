# Writes the sample workbooks with LibreOffice through UNO:
#   python3 escribe_libreoffice.py FOLDER   (packages libreoffice-calc-nogui, python3-uno)
import subprocess, tempfile, time, sys, os, uno
from com.sun.star.beans import PropertyValue
def pv(n, v):
    p = PropertyValue(); p.Name = n; p.Value = v; return p
out = sys.argv[1]
proc = subprocess.Popen(['soffice', '--headless', '--invisible', '--norestore',
    '-env:UserInstallation=file://' + tempfile.mkdtemp(),
    '--accept=socket,host=127.0.0.1,port=2083;urp;'])
ctx = None
for i in range(60):
    try:
        local = uno.getComponentContext()
        res = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
        ctx = res.resolve('uno:socket,host=127.0.0.1,port=2083;urp;StarOffice.ComponentContext')
        break
    except Exception:
        time.sleep(1)
desk = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
filas = [['Paterno','Materno','Nombres','Id','Género','Curso'],
         ['Muñoz','Pérez','Ana María',12345678,'F',3],
         ['Ríos','','Luis','A-12','M',4]]
def nuevo(formulas=False):
    doc = desk.loadComponentFromURL('private:factory/scalc', '_blank', 0, (pv('Hidden', True),))
    h = doc.Sheets.getByIndex(0)
    for f, fila in enumerate(filas):
        for c, v in enumerate(fila):
            cel = h.getCellByPosition(c, f)
            if isinstance(v, str):
                if v: cel.setString(v)
            else:
                cel.setValue(v)
    if formulas:
        # Row 4: every cell a formula; strings, a number, and the course code.
        h.getCellByPosition(0, 3).setFormula('=UPPER("gil")')
        h.getCellByPosition(1, 3).setFormula('=A2&"z"')
        h.getCellByPosition(2, 3).setFormula('=CONCATENATE("Ro";"sa")')
        h.getCellByPosition(3, 3).setFormula('=D2+1')
        h.getCellByPosition(4, 3).setFormula('=IF(1>0;"M";"F")')
        h.getCellByPosition(5, 3).setFormula('=F2+1')
        h.getCellByPosition(0, 4).setString('Vera')
        h.getCellByPosition(2, 4).setString('Eva')
        h.getCellByPosition(5, 4).setFormula('=2+1')
    return doc
def guarda(doc, nombre, filtro, clave=None):
    props = [pv('FilterName', filtro), pv('Overwrite', True)]
    if clave: props.append(pv('Password', clave))
    doc.storeToURL(uno.systemPathToFileUrl(os.path.join(out, nombre)), tuple(props))
d = nuevo()
guarda(d, 'lo97.xls', 'MS Excel 97')
guarda(d, 'lo.xlsx', 'Calc MS Excel 2007 XML'); guarda(d, 'lo.ods', 'calc8')
guarda(d, 'lo97_clave.xls', 'MS Excel 97', 'clave')
guarda(d, 'lo_clave.xlsx', 'Calc MS Excel 2007 XML', 'clave'); guarda(d, 'lo_clave.ods', 'calc8', 'clave')
d.close(True)
d = nuevo(True)
guarda(d, 'lo97_formulas.xls', 'MS Excel 97')
guarda(d, 'lo_formulas.xlsx', 'Calc MS Excel 2007 XML'); guarda(d, 'lo_formulas.ods', 'calc8')
d.close(True)
try: desk.terminate()
except Exception: pass
proc.wait(timeout=60)
