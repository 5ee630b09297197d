object Main: TForm
  Caption = 'broken'
  Width = 
end
