# Changes a few random bytes of a workbook's stream, rewrites it in place and keeps
# the copies on which FreeXL (through a small reader of the first sheet, READER) crashes:
#   python3 muta_xls.py FILE SEED FOLDER TRIES   (package python3-olefile)
import olefile, random, shutil, subprocess, struct, sys, os
random.seed(int(sys.argv[2]))
src = sys.argv[1]; out = sys.argv[3]; os.makedirs(out, exist_ok=True)
base = open(src, 'rb').read()
o = olefile.OleFileIO(src); nom = [e for e in o.listdir() if e[0].lower() in ('workbook','book')][0]
flujo = o.openstream(nom).read(); o.close()
hall = 0
for it in range(int(sys.argv[4])):
    d = bytearray(flujo)
    for k in range(random.randint(1, 8)):
        i = random.randrange(len(d))
        r = random.random()
        if r < 0.5: d[i] = random.randrange(256)
        elif r < 0.8: d[i] = random.choice([0, 0xff, 0x7f, 0x80, 1])
        else:
            j = min(len(d), i + 4); d[i:j] = bytes(random.choice([0, 0xff]) for _ in range(j - i))
    t = os.path.join(out, 'prueba-%s.xls' % sys.argv[2]); shutil.copy(src, t)
    o = olefile.OleFileIO(t, write_mode=True); o.write_stream(nom, bytes(d)); o.close()
    p = subprocess.run([os.environ.get('READER', 'fx2'), t], capture_output=True, timeout=10)
    if p.returncode < 0:
        hall += 1; shutil.copy(t, '%s/%s-%d-%d.xls' % (out, os.path.basename(src), p.returncode, it))
print('found', hall)
