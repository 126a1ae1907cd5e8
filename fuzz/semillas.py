#!/usr/bin/env python3
# Writes the seed corpora in fuzz/semillas/ (run from that folder): small,
# valid inputs of each kind, the .xls as the tests write it (BIFF8 in an OLE
# file, its stream padded so that it lives in normal sectors). The .xlsx
# seed "libxlsxwriter.xlsx" was written by libxlsxwriter instead.
import io
import struct
import zipfile

W='fuzz_xlsx'
workbook=(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
 b'<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
 b'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
 b'<sheets><sheet name="Curso" sheetId="1" r:id="rId1"/><sheet name="Otra" sheetId="2" r:id="rId2"/></sheets></workbook>')
rels=(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
 b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
 b'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
 b'<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>'
 b'<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
 b'</Relationships>')
sheet1=(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
 b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
 b'<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Nombres</t></is></c></row>'
 b'<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2" t="str"><f>A1</f><v>P\xc3\xa9rez</v></c><c r="C2"><v>12345678</v></c><c><v>3.9</v></c></row>'
 b'<row><c t="e"><v>#N/A</v></c><c r="C3" t="d"><v>2026-03-01</v></c></row>'
 b'</sheetData></worksheet>')
sst=(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
 b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">'
 b'<si><t>Paterno</t></si><si><r><rPr/><t>Mater</t></r><r><t>no</t></r><rPh><t>x</t></rPh></si><si><t xml:space="preserve"> Mu\xc3\xb1oz </t></si></sst>')
pkgrels=(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
 b'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
 b'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
 b'</Relationships>')
sheet2=(b'<worksheet><sheetData><row r="5"><c r="AB5" t="inlineStr"><is><t>Otra</t></is></c></row></sheetData></worksheet>')
open(W+'/partes','wb').write(b'\0'.join([workbook,rels,sheet1,sst,pkgrels,sheet2]))
# No relationships at all: the reader's default part names.
open(W+'/sin_relaciones','wb').write(b'\0'.join([b'<workbook><sheets><sheet name="A"/></sheets></workbook>',b'',
  b'<worksheet><sheetData><row><c t="inlineStr"><is><t>Ana</t></is></c><c><v>4</v></c></row></sheetData></worksheet>']))

O='fuzz_ods'
content=('<?xml version="1.0" encoding="UTF-8"?>'
 '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
 'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">'
 '<office:body><office:spreadsheet><table:table table:name="Curso">'
 '<table:table-column table:number-columns-repeated="1024"/>'
 '<table:table-header-rows><table:table-row><table:table-cell office:value-type="string"><text:p>Paterno</text:p></table:table-cell>'
 '<table:table-cell office:value-type="string"><text:p>Nombres</text:p></table:table-cell><table:table-cell table:number-columns-repeated="1022"/></table:table-row></table:table-header-rows>'
 '<table:table-row-group><table:table-row><table:table-cell office:value-type="string"><text:p>Muñoz<text:s text:c="2"/>Pérez</text:p><text:p>segunda<text:tab/>línea<text:line-break/></text:p></table:table-cell>'
 '<table:table-cell office:value-type="float" office:value="12345678"><text:p>12.345.678</text:p></table:table-cell>'
 '<table:covered-table-cell/><table:table-cell office:value-type="boolean" office:boolean-value="true"/>'
 '<table:table-cell office:value-type="date" office:date-value="2026-03-01"/><table:table-cell office:value-type="time" office:time-value="PT10H"/>'
 '<table:table-cell office:value-type="percentage" office:value="0.5"><office:annotation><text:p>nota</text:p></office:annotation></table:table-cell>'
 '<table:table-cell table:number-columns-repeated="1017"/></table:table-row></table:table-row-group>'
 '<table:table-row table:number-rows-repeated="3"><table:table-cell office:value-type="string" table:number-columns-repeated="2"><text:p>x</text:p></table:table-cell></table:table-row>'
 '<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>'
 '</table:table><table:table table:name="Otra"><table:table-row><table:table-cell office:value-type="string"><text:p>y</text:p></table:table-cell></table:table-row></table:table>'
 '</office:spreadsheet></office:body></office:document-content>').encode()
open(O+'/content.xml','wb').write(content)
b=io.BytesIO()
with zipfile.ZipFile(b,'w') as z:
    z.writestr(zipfile.ZipInfo('mimetype',(1980,1,1,0,0,0)),b'application/vnd.oasis.opendocument.spreadsheet',compress_type=zipfile.ZIP_STORED)
    z.writestr(zipfile.ZipInfo('content.xml',(1980,1,1,0,0,0)),content,compress_type=zipfile.ZIP_DEFLATED)
open(O+'/libro.ods','wb').write(b.getvalue())

C='fuzz_csv'
open(C+'/puntoycoma_utf8.csv','wb').write('\ufeffPaterno;Materno;Nombres;Id;Género;Curso\r\nMuñoz;Pérez;Ana María;12345678;F;3\r\nRíos;;"Luis; ""Lucho""";A-12;m;3,9\r\n;;;;;\r\nSoto;"";"Eva\nde dos líneas";;;4\r\n'.encode())
open(C+'/coma_1252.csv','wb').write('Paterno,Nombres,Nota\nNúñez,José,"6,5"\n"sin cerrar,€'.encode('cp1252'))

# .xls: BIFF8 in an OLE compound file, as the tests write it.
def p16(v): return struct.pack('<H',v)
def p32(v): return struct.pack('<I',v)
def reg(t,d): return p16(t)+p16(len(d))+d
def bof(t): return reg(0x0809,p16(0x0600)+p16(t)+p16(0x0DBB)+p16(0x07CC)+p32(0)+p32(6))
def ole(nombre,flujo):
    fin,libre=0xFFFFFFFE,0xFFFFFFFF
    tam=len(flujo)
    flujo+=b'\0'*((512-len(flujo)%512)%512)
    sect=len(flujo)//512
    assert sect+2<=128
    cab=b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1'+b'\0'*16+p16(0x3E)+p16(3)+p16(0xFFFE)+p16(9)+p16(6)+b'\0'*6
    cab+=p32(0)+p32(1)+p32(1)+p32(0)+p32(4096)+p32(fin)+p32(0)+p32(fin)+p32(0)+p32(0)
    cab+=p32(libre)*108
    fat=p32(0xFFFFFFFD)+p32(fin)
    for s in range(sect): fat+=p32(s+3 if s+1<sect else fin)
    fat+=p32(libre)*((512-len(fat))//4)
    def ent(n,tipo,hijo,inicio,tamano):
        e=n.encode('utf-16-le'); e+=b'\0'*(64-len(e))
        e+=p16(0 if not n else (len(n)+1)*2)+bytes([tipo,1])+p32(libre)+p32(libre)+p32(hijo)+b'\0'*36+p32(inicio)+p32(tamano)+p32(0)
        return e
    d=ent('Root Entry',5,1,fin,0)+ent(nombre,2,libre,2,tam)+ent('',0,libre,0,0)+ent('',0,libre,0,0)
    return cab+fat+d+flujo
def xls(hoja):
    textos=[]; celdas=b''; cols=0
    for f,fila in enumerate(hoja):
        cols=max(cols,len(fila))
        for c,v in enumerate(fila):
            d=p16(f)+p16(c)+p16(0x0F)
            if isinstance(v,(int,float)) and not isinstance(v,bool):
                celdas+=reg(0x0203,d+struct.pack('<d',float(v)))
            elif v:
                celdas+=reg(0x00FD,d+p32(len(textos))); textos.append(v)
    sst=p32(len(textos))+p32(len(textos))
    for t in textos: sst+=p16(len(t))+b'\x01'+t.encode('utf-16-le')
    dim=p32(0)+p32(len(hoja))+p16(0)+p16(cols)+p16(0)
    hojab=bof(0x10)+reg(0x0200,dim)+celdas+reg(0x000A,b'')
    xfs=b''
    for i in range(16):
        xf=bytearray(20); xf[4]=0xF5 if i<15 else 1; xf[5]=0xFF if i<15 else 0
        xfs+=reg(0x00E0,bytes(xf))
    glob=bof(5)+reg(0x0042,p16(0x04B0))+reg(0x00E1,b'\0\0')+reg(0x005C,b' '*4000)+xfs
    nombre='Hoja1'
    tl=4+8+len(nombre)
    lim=p32(len(glob)+tl+4+len(sst)+4)+b'\0\0'+bytes([len(nombre),0])+nombre.encode('latin1')
    libro=glob+reg(0x0085,lim)+reg(0x00FC,sst)+reg(0x000A,b'')+hojab
    return ole('Workbook',libro)
open('fuzz_xls/libro.xls','wb').write(xls([['Paterno','Nombres','Id','Curso'],['Muñoz','Ana',12345678,3],['Ríos','Luis','A-12',3.9]]))

Z='fuzz_zip'
def zipa(nombre,entradas,**kw):
    b=io.BytesIO()
    with zipfile.ZipFile(b,'w',**kw) as z:
        for n,d,m in entradas:
            i=zipfile.ZipInfo(n,(1980,1,1,0,0,0)); i.external_attr=0o100644<<16
            z.writestr(i,d,compress_type=m)
    open(Z+'/'+nombre,'wb').write(b.getvalue())
texto=''.join('Estudiante %d: nota %d\n'%(i,i*37%101) for i in range(40)).encode()
zipa('copia.bak',[('Bd.bd',texto,zipfile.ZIP_DEFLATED)])
zipa('carpetas.zip',[('informes/',b'',zipfile.ZIP_STORED),('informes/2026/Año.txt','ñ'.encode(),zipfile.ZIP_STORED),('Leeme.txt',b'hola',zipfile.ZIP_DEFLATED)])
b=io.BytesIO()
with zipfile.ZipFile(b,'w') as z:
    z.comment=b'PK\x05\x06 copia'
    with z.open(zipfile.ZipInfo('Bd.bd',(1980,1,1,0,0,0)),'w',force_zip64=True) as f: f.write(texto[:100])
open(Z+'/zip64_comentario.zip','wb').write(b.getvalue())
