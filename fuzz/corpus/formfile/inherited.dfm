inherited ChildForm: TChildForm
  Caption = 'Child'#13'form'
  Ratio = 1.25E-3
  Scale = -0.5
  PixelsPerInch = 96
  inherited Panel1: TPanel [0]
    Align = alTop
    inline Frame2: TFrame2 [1]
      TabOrder = 1
      inherited Label1: TLabel
        Caption = 'Label'
      end
    end
  end
  object TTimer
    Interval = 400
    OnTimer = Timer1Timer
  end
end
