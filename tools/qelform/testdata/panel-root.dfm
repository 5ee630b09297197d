object Box: TPanel
  Caption = 'not a form'
end
