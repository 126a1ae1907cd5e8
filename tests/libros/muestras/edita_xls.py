# Hand edits of real writers' .xls files, in place (no record changes its size):
#   python3 edita_xls.py EDIT FROM TO   (package python3-olefile)
import olefile, struct, sys, shutil
def registros(d):
    p = 0
    while p + 4 <= len(d):
        t, l = struct.unpack_from('<HH', d, p)
        yield p, t, l
        p += 4 + l
        if t == 0x000A and False: break
def flujo(o):
    return [e for e in o.listdir() if e[0].lower() in ('workbook', 'book')][0]
def cambia_flujo(origen, destino, cambio):
    shutil.copy(origen, destino)
    o = olefile.OleFileIO(destino, write_mode=True)
    n = flujo(o)
    d = bytearray(o.openstream(n).read())
    cambio(d)
    o.write_stream(n, bytes(d))
    o.close()
def renombra(origen, destino, antes, despues):

    d = bytearray(open(origen, 'rb').read())
    a = antes.encode('utf-16-le')
    i = d.find(a)
    assert i > 0 and d.find(a, i + 1) < 0
    campo = despues.encode('utf-16-le') + b'\0\0'
    d[i:i + 64] = campo + b'\0' * (64 - len(campo))
    struct.pack_into('<H', d, i + 64, len(campo))
    open(destino, 'wb').write(d)
def sin_codepage(d):
    for p, t, l in registros(d):
        if t == 0x0042:
            # Becomes an INTERFACEEND-like record nobody reads: 0x00E2 with 2 bytes.
            struct.pack_into('<H', d, p, 0x00E2); return
    raise SystemExit('no CODEPAGE')
def continue_vacio(d):
    for p, t, l in registros(d):
        if t == 0x00FC:
            q = p + 4 + l
            t2, l2 = struct.unpack_from('<HH', d, q)
            assert t2 == 0x00FF and l2 >= 4
            struct.pack_into('<HH', d, q, 0x003C, 0)
            struct.pack_into('<HH', d, q + 4, 0x00FF, l2 - 4)
            return
    raise SystemExit('no SST')
op = sys.argv[1]
if op == 'sincodepage': cambia_flujo(sys.argv[2], sys.argv[3], sin_codepage)
elif op == 'continue': cambia_flujo(sys.argv[2], sys.argv[3], continue_vacio)
elif op == 'renombra': renombra(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])
def filepass_xor8(d):
    # RC4 FILEPASS (54 bytes) made the XOR obfuscation's (6 bytes) and a filler record.
    for p, t, l in registros(d):
        if t == 0x002F:
            assert l == 54
            struct.pack_into('<HHHHH', d, p, 0x002F, 6, 0, 0x1234, 0x5678)
            struct.pack_into('<HH', d, p + 10, 0x00E2, 54 - 6 - 4)
            return
    raise SystemExit('no FILEPASS')
def filepass_cryptoapi(d):
    # The RC4 header's version 1.1 becomes CryptoAPI's 2.2.
    for p, t, l in registros(d):
        if t == 0x002F:
            struct.pack_into('<HHH', d, p + 4, 1, 2, 2)
            return
    raise SystemExit('no FILEPASS')
def filepass_xor5(d):
    # WRITEACCESS (31 bytes) becomes FILEPASS (key and verifier) and a shorter WRITEACCESS.
    for p, t, l in registros(d):
        if t == 0x005C:
            assert l == 31
            struct.pack_into('<HHHH', d, p, 0x002F, 4, 0x1234, 0x5678)
            struct.pack_into('<HH', d, p + 8, 0x005C, 31 - 4 - 4)
            return
    raise SystemExit('no WRITEACCESS')
if op == 'xor8': cambia_flujo(sys.argv[2], sys.argv[3], filepass_xor8)
elif op == 'cryptoapi': cambia_flujo(sys.argv[2], sys.argv[3], filepass_cryptoapi)
elif op == 'xor5': cambia_flujo(sys.argv[2], sys.argv[3], filepass_xor5)
