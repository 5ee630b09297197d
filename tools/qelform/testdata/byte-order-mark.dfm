object Form1: TForm
  Caption = 'BOM'
end
