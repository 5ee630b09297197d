object Main: TForm
  Caption = 'unknown child'
  object Mystery: TNoSuchControl
  end
end
