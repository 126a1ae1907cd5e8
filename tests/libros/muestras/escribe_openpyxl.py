# Writes openpyxl.xlsx (package python3-openpyxl): inline strings, absolute part paths.
import openpyxl
wb = openpyxl.Workbook()
h = wb.active
h.title = 'Alumnos'
for fila in [['Paterno', 'Materno', 'Nombres', 'Id', 'Género', 'Curso'],
             ['Muñoz', 'Pérez', 'Ana María', 12345678, 'F', 3],
             ['Ríos', None, 'Luis', 'A-12', 'M', 4]]:
    h.append(fila)
wb.save('openpyxl.xlsx')
