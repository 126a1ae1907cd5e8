# Hand edits of real writers' .xlsx files: entries renamed or moved, texts changed:
#   python3 edita_xlsx.py EDIT FROM TO
import zipfile, sys, re
def copia(origen, destino, cambia):
    zi = zipfile.ZipFile(origen)
    zo = zipfile.ZipFile(destino, 'w', zipfile.ZIP_DEFLATED)
    for info in zi.infolist():
        datos = zi.read(info.filename)
        r = cambia(info.filename, datos)
        if r is None: continue
        nombre, datos = r
        zo.writestr(nombre, datos)
    zo.close()
op = sys.argv[1]
if op == 'mayusculas':
    # The parts keep the names the relationships give, in other letter case.
    ren = {'xl/worksheets/sheet1.xml': 'xl/worksheets/Sheet1.xml',
           'xl/sharedStrings.xml': 'xl/SharedStrings.xml', 'xl/workbook.xml': 'xl/Workbook.xml',
           'xl/_rels/workbook.xml.rels': 'xl/_rels/Workbook.xml.rels'}
    copia(sys.argv[2], sys.argv[3], lambda n, d: (ren.get(n, n), d))
elif op == 'raiz':
    # Every part of xl/ moved to the root, the relationships and content types with them.
    def cambia(n, d):
        if n == '_rels/.rels': d = d.replace(b'Target="xl/workbook.xml"', b'Target="workbook.xml"')
        if n == '[Content_Types].xml': d = d.replace(b'/xl/', b'/')
        if n == 'xl/_rels/workbook.xml.rels': d = d.replace(b'/xl/', b'/')
        return (n[3:] if n.startswith('xl/') else n, d)
    copia(sys.argv[2], sys.argv[3], cambia)
elif op == 'escapes':
    # Texts with the _xHHHH_ escapes Excel writes for characters XML cannot hold.
    cambios = [('Muñoz'.encode(), b'Mu\xc3\xb1oz_x000D_'), (b'Mu&#241;oz', b'Mu&#241;oz_x000D_'),
               ('Ana María'.encode(), b'Ana_x0020_Mar\xc3\xada'),
               (b'Ana Mar&#237;a', b'Ana_x0020_Mar&#237;a'), (b'A-12', b'A_x005F_x000D_B')]
    def cambia(n, d):
        if n in ('xl/sharedStrings.xml', 'xl/worksheets/sheet1.xml'):
            for antes, despues in cambios:
                d = d.replace(antes, despues)
        return (n, d)
    copia(sys.argv[2], sys.argv[3], cambia)
